/*
 * Runs a timed boost as a routine that sets the factor back to 1 when its wait ends.
 */
#include "balance/TimeScaleManager.h"

#include "director/GameDirector.h"

float TimeScaleManager::CurrentXSpeed() {
    auto* director = GameDirector::Instance();
    auto* manager = director ? director->TimeScaleManager() : nullptr;
    return manager ? manager->XSpeed() : 1.0f;
}

void TimeScaleManager::speedUp(float xSpeed) {
    _isSpeedUp = true;
    // A timer left from an earlier boost would cut the new one short.
    StopRoutine("toDefaultSpeed");
    StartRoutine("toDefaultSpeed", toDefaultSpeed());
    _xSpeed = xSpeed;
    OnSpeedUpStarted.Invoke(_timeSpeedUp);
}

engine::Routine TimeScaleManager::toDefaultSpeed() {
    co_await engine::WaitForSeconds(_timeSpeedUp);
    _xSpeed = 1.0f;
    _isSpeedUp = false;
}
