#pragma once
// Stand-in for the iOS haptic call: on an iOS device it gives the kind's short tap through the engine's
// haptics; elsewhere (Android included) it has no effect.
#include "platform/HapticFeedbackTypes.h"

class IOSNative {
public:
    static void StartHapticFeedback(HapticFeedbackTypes type);
};
