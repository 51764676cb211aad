#pragma once
// The conveyor belt: it runs while boxes move and stands still otherwise.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

class Conveyour : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;

    // Runs the belt at `speed` for `dt` seconds; a new run replaces the pending stop of the last one.
    void Run(float speed, float dt);

protected:
    void Awake() override;

private:
    engine::Routine toStop(float dt);
};
