/*
 * Sets the animator's speed to zero, to a run's speed, and back to zero when the run's timer ends.
 */
#include "factory/Conveyour.h"

void Conveyour::Awake() {
    if (auto* animator = _animator.get()) animator->SetSpeed(0);
}

void Conveyour::Run(float speed, float dt) {
    if (auto* animator = _animator.get()) animator->SetSpeed(speed);
    // An older timer left alive would halt the belt partway through this run.
    StopAllRoutines();
    StartRoutine("toStop", toStop(dt));
}

engine::Routine Conveyour::toStop(float dt) {
    co_await engine::WaitForSeconds(dt);
    if (auto* animator = _animator.get()) animator->SetSpeed(0);
}
