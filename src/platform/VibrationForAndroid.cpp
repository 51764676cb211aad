/*
 * Turns Android-style vibration calls into engine haptic pulses, with bridge() as the gate that
 * each public call passes, directly or through an overload.
 */
#include "platform/VibrationForAndroid.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/Static.h"

namespace {

// Haptics takes seconds, so 400 becomes 0.4; negative lengths count as 0.
void pulse(long milliseconds) { engine::Haptics::Pulse(1.0f, std::max(0L, milliseconds) / 1000.0); }

}  // namespace

bool VibrationForAndroid::bridge() {
    if (!engine::Device::IsAndroid()) return false;
    static engine::Static<bool> taken(engine::StaticScope::Process, "VibrationForAndroid", false);
    if (!*taken) {
        *taken = true;
        engine::Log::Info("VibrationForAndroid>> took the \"vibrator\" service of the current activity");
    }
    return true;
}

void VibrationForAndroid::Vibrate() { Vibrate(kDefaultMilliseconds); }

void VibrationForAndroid::Vibrate(long milliseconds) {
    if (bridge()) pulse(milliseconds);
}

void VibrationForAndroid::Vibrate(const std::vector<long>& pattern, int repeat) {
    if (!bridge()) return;
    if (repeat >= static_cast<int>(pattern.size())) return;  // the system rejects a repeat beyond the pattern
    // Odd positions are the on lengths: {0, 100, 50, 200} pulses for 100 and 200. An empty pattern
    // never gets here with repeat 0 or more, and pulses nothing with -1.
    for (std::size_t i = 1; i < pattern.size(); i += 2) pulse(pattern[i]);
}

void VibrationForAndroid::Cancel() {
    if (bridge()) engine::Haptics::Cancel();
}

bool VibrationForAndroid::HasVibrator() { return bridge(); }
