#pragma once
// The game speed factor: every moving part of the production multiplies it into its speeds and divides it
// out of its waits, so a boost speeds the whole production up without touching the engine's time scale
// (which adverts freeze). One per game scene, reached through the director.
#include "engine/Component.h"
#include "engine/Event.h"

class TimeScaleManager : public engine::Component {
public:
    // Boost factors: the rewards say "x2" and "x4", the production runs at these.
    static constexpr float kSpeedUpX2 = 1.7f;
    static constexpr float kSpeedUpX4 = 2.4f;

    // The factor of the scene's manager; 1 in a scene without one.
    static float CurrentXSpeed();

    float XSpeed() const { return _xSpeed; }
    void SetXSpeed(float xSpeed) { _xSpeed = xSpeed; }
    bool IsSpeedUp() const { return _isSpeedUp; }
    void SetIsSpeedUp(bool speedUp) { _isSpeedUp = speedUp; }

    // A boost for `_timeSpeedUp` seconds of game time from now; it replaces a running boost and its timer.
    void SpeedUpX2() { speedUp(kSpeedUpX2); }
    void SpeedUpX4() { speedUp(kSpeedUpX4); }
    void setSpeedX(float x) { _xSpeed = x; }

    // Raised when a boost starts, with its length; the bonus countdown runs on its own from it.
    engine::Event<float> OnSpeedUpStarted;

private:
    void speedUp(float xSpeed);
    engine::Routine toDefaultSpeed();

    bool _isSpeedUp = false;
    float _timeSpeedUp = 180.0f;
    float _xSpeed = 1.0f;
};
