#pragma once
// Lets the clouds drift: plays their looping clip at a slow speed from creation, and holds them where
// they are while the player asks for less motion (told when the preference changes, never polled).
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"

class Clouds : public engine::Component {
public:
    engine::Ref<engine::Animation> Anim;
    std::shared_ptr<const engine::AnimationClip> AnimClip;
    float Speed = 0.2f;

protected:
    void Awake() override;

private:
    void applyPreference();
};
