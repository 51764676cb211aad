#pragma once
// Keeps an object upright (at a fixed angle) whatever its parents turn, after all updates of the frame.
#include "engine/Component.h"

class DontRotated : public engine::Component {
public:
    float _angle = 0;  // degrees

protected:
    void LateUpdate() override;
    // The parents turn only when something acts: frames without that would set the same angle.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;
};
