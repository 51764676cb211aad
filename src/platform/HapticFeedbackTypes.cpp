/*
 * Maps each haptic kind to a pulse strength and a length in seconds, with LIGHT's values for
 * anything outside the enum.
 */
#include "platform/HapticFeedbackTypes.h"

namespace platform {

HapticTap TapOf(HapticFeedbackTypes type) {
    switch (type) {
        case HapticFeedbackTypes::LIGHT: return {0.3f, 0.03};
        case HapticFeedbackTypes::MEDIUM: return {0.6f, 0.04};
        case HapticFeedbackTypes::HEAVY: return {1.0f, 0.05};
    }
    return {0.3f, 0.03};
}

}  // namespace platform
