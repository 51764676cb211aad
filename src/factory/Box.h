#pragma once
// One pooled box of a stage: it opens, takes subjects until it holds its capacity, closes once the last
// subject in flight has landed, and slides right onto the lift when its manager lets it.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Image.h"

class BoxManager;

class Box : public engine::Component {
public:
    // Scene wiring, set by the box template's builder.
    engine::Ref<engine::Animation> _top;                    // the lid
    engine::Ref<engine::Animation> _animation;              // the body
    std::shared_ptr<const engine::AnimationClip> _openTop;  // played backwards to close the lid
    std::shared_ptr<const engine::AnimationClip> _boxShow;
    std::shared_ptr<const engine::AnimationClip> _boxClose;
    std::shared_ptr<const engine::AnimationClip> _shiftRight;
    engine::Ref<engine::GameObject> _fillingProugress;  // its width shows the fill ratio
    float _floatWidthOfFilling = 100;
    engine::Ref<engine::GameObject> _boxRect;       // its height spaces the boxes on the lift
    std::vector<engine::Ref<engine::Image>> _blur;  // lowest threshold first
    float _speedForMinBlur = 1;
    float _speedForMaxBlur = 3;

    void Init(BoxManager& boxManager);
    // Starts a new cycle from the start position; the capacity is fixed here for the whole cycle.
    void Run();
    // Accepts one subject that lands after delayTime seconds; ignored while the box does not load.
    void AddSubject(float delayTime);
    // Slides onto the lift, then asks the manager to hand the box to the claws.
    void ShiftRight();
    // Moves the box under another parent where it stands in the world (the lift takes it out of its
    // stage); the next cycle brings it home.
    void MoveUnder(engine::GameObject& parent);
    // The lift has just raised the box. Only a box the player may see next frame works out its blur; one
    // far off the screen just keeps the height its blur would measure the next step from.
    void RaisedOnLift(bool inView);
    // A frame a fast-forward passes over while the box rides the lift: its update of that frame, if it
    // is updated; the lift, which knows each frame's step, computes the box's frames.
    void PassFrameOnLift();

    float TimeOfShiftRight() const { return _shiftRight->Length(); }
    // Where in the lift's list stood the lifted box that last kept this one from sliding over
    // (ClawsMover::IsAllowShiftRight): it is asked first the next time, as it mostly still meets it.
    std::size_t& MetOnLift() const { return _metOnLift; }
    // The frame in which the lift last refused it room, so that the lift notes each refusal once.
    long long& RefusedOnLift() const { return _refusedOnLift; }
    engine::RectTransform& BoxRect() const { return _boxRect->Transform(); }
    bool IsLoading() const { return _isLoading; }
    int Capacity() const { return _capacity; }
    int CountSubjects() const { return _cntSubjects; }

protected:
    // Only a box that moves has a blur to work out: at rest it leaves the frame loop until the lift
    // raises it.
    void Update() override;
    // A box at rest changes nothing from frame to frame.
    long long FramesToPass() const override;

private:
    engine::Routine toOpen(float seconds);
    engine::Routine toLand(float delayTime, int count);
    engine::Routine toEndLoading();
    engine::Routine toShiftRight();
    void setFilling(int count);
    void play(engine::Animation& player, const engine::AnimationClip& clip);
    // Opening and closing run faster during a game speed boost, though less than the boost itself.
    static float animationSpeed();

    engine::Ref<BoxManager> _boxManager;
    engine::Ref<engine::GameObject> _home;  // the parent the pool was made under
    engine::Vec3 _startLocalPositon{};
    int _capacity = 0;
    int _cntSubjects = 0;
    int _cntLoadingSubjects = 0;
    bool _isLoading = false;
    float _prevPosY = 0;
    bool _riding = false;    // raised by the lift since the cycle began
    bool _updating = false;  // in the frame loop's updates: raised in view, and not at rest since
    mutable std::size_t _metOnLift = 0;
    mutable long long _refusedOnLift = -1;
};
