#pragma once
#include <cstdint>

enum class HapticFeedbackTypes : std::int32_t { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };

namespace platform {

// The short taps a phone's haptic engine gives for each kind, as a pulse.
struct HapticTap {
    float strength;
    double seconds;
};
HapticTap TapOf(HapticFeedbackTypes type);

}  // namespace platform
