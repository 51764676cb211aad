/*
 * Plays the pulse TapOf gives for a haptic kind, and returns early on iOS and Android.
 */
#include "platform/DesktopHaptics.h"

#include "engine/Device.h"
#include "engine/Haptics.h"

void DesktopHaptics::StartHapticFeedback(HapticFeedbackTypes type) {
    if (engine::Device::IsIOS() || engine::Device::IsAndroid()) return;
    const platform::HapticTap tap = platform::TapOf(type);
    engine::Haptics::Pulse(tap.strength, tap.seconds);
}
