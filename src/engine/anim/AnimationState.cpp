/*
 * Keeps a state's time and enabled flag, waking the owning player when the state is switched on,
 * and converts between seconds and clip lengths.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/Animation.h"

namespace engine {

void AnimationState::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (enabled && _owner) _owner->wake();
}

void AnimationState::SetTime(double time) {
    _time = time;
    _timeSet = true;
}

double AnimationState::NormalizedTime() const {
    const double length = Length();
    // A clip of zero length reads as 0 instead of being divided by.
    return length > 0 ? _time / length : 0;
}

void AnimationState::SetNormalizedTime(double normalized) { SetTime(normalized * Length()); }

}  // namespace engine
