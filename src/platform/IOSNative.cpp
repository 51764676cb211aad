/*
 * On iOS, plays the pulse TapOf gives for a haptic kind; on other devices it returns early.
 */
#include "platform/IOSNative.h"

#include "engine/Device.h"
#include "engine/Haptics.h"

void IOSNative::StartHapticFeedback(HapticFeedbackTypes type) {
    if (!engine::Device::IsIOS()) return;
    const platform::HapticTap tap = platform::TapOf(type);
    engine::Haptics::Pulse(tap.strength, tap.seconds);
}
