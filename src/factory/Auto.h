#pragma once
// The truck: it drives to the factory, stands there until the factory has pushed its capacity of boxes
// into it, and drives away. It carries no money; the factory pays each box as it pushes it.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"

class Factory;

enum class StateAuto : std::int32_t { Ready = 0, GoToFactory = 1, Loading = 2, GoAway = 3 };

class Auto : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::Animation> _auto;
    std::shared_ptr<const engine::AnimationClip> _autoToFactory;  // played backwards to drive away
    engine::Ref<Factory> _factory;
    engine::Ref<engine::Text> _numBox;  // "pushed/capacity"
    engine::Ref<engine::Animation> _autoTouch;
    std::shared_ptr<const engine::AnimationClip> _touchAuto;

    StateAuto State() const { return _state; }
    int MaxBoxes() const { return _maxBoxes; }
    int CurNumBoxes() const { return _curNumBoxes; }

    // Only from Ready: the capacity of this visit is fixed now, and so is the driving speed.
    void GoToFactory();
    void AddBox();
    // Only from Loading.
    void GoAway();
    // The tap feedback; the same tap speeds the factory's loading up.
    void OnTouch();

protected:
    void Awake() override;

private:
    engine::Routine toDrive(float seconds, StateAuto atEnd);
    float playDrive(bool toFactory);
    void updateCounter();

    int _maxBoxes = 8;
    int _curNumBoxes = 0;
    StateAuto _state = StateAuto::Ready;
};
