#include "engine/anim/AnimationState.h"

namespace engine {

void AnimationState::SetTime(double time) {
    _time = time;
    _timeSet = true;
}

double AnimationState::NormalizedTime() const {
    const double length = Length();
    return length > 0 ? _time / length : 0;
}

void AnimationState::SetNormalizedTime(double normalized) { SetTime(normalized * Length()); }

}  // namespace engine
