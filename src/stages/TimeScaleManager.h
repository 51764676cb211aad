#pragma once
// The game speed factor that production speeds multiply in; 1 unless a speed boost runs.
#include "engine/Component.h"

class TimeScaleManager : public engine::Component {
public:
    float XSpeed() const { return _xSpeed; }

private:
    float _xSpeed = 1.0f;
};
