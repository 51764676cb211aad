#pragma once
// The golden ant: from time to time, while a rewarded video is ready, it walks across the screen for
// its show time; a tap on it offers its reward (or takes it at once with the forced A/B switch). Its
// walk is a 16-second clip played at the speed that makes it last the show time.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "ui/WindowId.h"

class UIGoldenAnt : public engine::Component {
public:
    static constexpr float kClipSeconds = 16;
    static constexpr const char* kWalkClip = "GoldenAntWalk";

    // Scene wiring: the ant that walks (shown while it is on screen) and its walk.
    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::Animation> _walk;  // plays kWalkClip
    float _timeAnimation = 10;             // seconds on screen

    // Bound to the tap on the ant.
    void OnClickOnGoldenAnt();

    bool IsShown() const;
    float WalkSpeed() const { return _walkSpeed; }

protected:
    void Start() override;

private:
    void requesRun();
    engine::Routine toRun();
    void show(bool visible);

    float _walkSpeed = 1;
};
