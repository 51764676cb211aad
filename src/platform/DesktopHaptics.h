#pragma once
// Stand-in for haptic feedback on a desktop: the kind's short tap as a rumble of a connected game
// controller (the window backend gives it where one is attached; a headless run only records it).
// Nothing on the phone platforms, which have their own.
#include "platform/HapticFeedbackTypes.h"

class DesktopHaptics {
public:
    static void StartHapticFeedback(HapticFeedbackTypes type);
};
