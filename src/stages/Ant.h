#pragma once
// An ant of a stage: it walks from the start point to the box carrying a subject, throws it in when the
// box takes it, and walks back. The stage decides when it may leave the start; on the way to the box it
// queues behind the ants that wait for the box (the queue forms toward smaller x, so stages lay their end
// point at a smaller local x than their start point). The walk is a computation of its own: it goes one
// step every frame, and a fast-forward may compute the steps of many frames at once (see Stage).
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

class BoxManager;
class Stage;
class Subject;

class Ant : public engine::Component {
public:
    // A fast-forward is told about the walk that many frames ahead at most; it asks again after them.
    static constexpr long long kWalkHorizon = 3600;
    // Units in front of the end point that each waiting ant ahead holds, times the saved ant size.
    static constexpr float kPlaceInQueue = 80.0f;

    // Scene wiring, set by the ant template's builder.
    std::shared_ptr<const engine::AnimationClip> _throwSubject;  // played on the subject's player
    std::shared_ptr<const engine::AnimationClip> _stopWhole;     // played on the ant's own player
    engine::Ref<engine::GameObject> _subjectDefaultRT;           // where the subject sits; hidden
    engine::Ref<engine::GameObject> _visualDefault;              // picture with the animator
    std::shared_ptr<const engine::AnimationClip> _antJump;
    engine::Ref<engine::GameObject> _rootAntVisible;  // scaled by the saved ant size

    // Points are local positions in the stage's walking frame; the shadows are the parents while
    // walking back and while walking to the box.
    void Init(engine::Vec2 startPos, engine::Vec2 endPos, Stage& stage, engine::GameObject& backShadow,
              engine::GameObject& frontShadow);
    void UpdateSpeed();
    // Doubles the speed until the ant is next back at its start.
    void SpeedUp() { _speedX = 2.0f; }
    void Run();
    void Flip(bool flip);

    float resultSpeed() const;
    bool IsRunning() const { return _isRunning; }
    void SetIsRunning(bool running);
    bool MovingToFactory() const { return _movingToFactory; }
    void SetMovingToFactory(bool moving);
    bool IsWaitingForBox() const { return _isWaitingForBox; }
    void SetIsWaitingForBox(bool waiting);
    engine::Vec2 Position() const { return transform().localPosition.xy(); }
    void SetPosition(engine::Vec2 position);

    float SpeedX() const { return _speedX; }
    ::Subject* Subject() const { return _subject.get(); }

    // On the way between its two points, taking a step each frame in which it is on.
    bool IsWalking() const { return _walking; }
    bool WalksToBox() const { return _walkingToEnd; }
    engine::Vec2 WalkTarget() const { return _walkTarget; }
    // Whether an ant that far from the box queues behind that many ants waiting for it.
    static bool Queues(float distance, int waitingAhead);
    // The way one frame of that length takes the ant, in the walk's own arithmetic; false when the step
    // arrives, which the walk does by landing on the target.
    static bool StepToward(engine::Vec2& position, engine::Vec2 target, float step);
    float FrameStep(double delta) const { return resultSpeed() * static_cast<float>(delta); }

    // The walk goes on in every frame of the column's clock; a fast-forward, through the column,
    // computes the steps of the frames before the ant arrives or joins the queue (looking no further
    // than atMost frames ahead); a queued ant passes them all until the queue ahead of it has moved up.
    // The walk does not wait on the queue itself, so this is what sees a change of it. At the box the ant looks every frame whether the box takes its throw,
    // which only a routine of the box can change, so those frames pass too.
    long long WalkFramesToPass(long long atMost) const;
    // Frames of the walk, at steps of that length, in which the ant surely takes its step and stays more
    // than stopsShort from its target: fewer than the steps taken one by one would find, worked out at once.
    long long FramesSurelyWalking(float step, float stopsShort) const;
    void PassWalkFrames(long long frames);

private:
    // FramesSurelyWalking short of the queue of the ants that wait for the box.
    long long surelyWalking(float step, const std::vector<engine::Ref<Ant>>& waiting) const;
    // The places the walk's coming steps of that length take the ant to, from where it stands (at
    // least that many frames of them, or up to the last one before it arrives); kept while it goes
    // the way they went, so that the asks of the frames that follow take them from here.
    const std::vector<engine::Vec2>& walkAhead(float step, long long frames) const;
    void setWalkLoop(bool on);
    void showSubject();
    void OnReachPoint(bool endPoint);
    engine::Routine toMove(bool toEnd);
    bool walkFrame();
    engine::Routine toLoadBox();
    float gameSpeed() const;

    engine::Ref<BoxManager> _boxManager;
    engine::Vec2 _startPos, _endPos;
    float _speed = 300.0f;
    float _speedX = 1.0f;
    engine::Ref<Stage> _stage;
    engine::Ref<::Subject> _subject;
    engine::Ref<engine::Animator> _animatorVisualPart;
    engine::Ref<engine::Animation> _animStopping;
    engine::Ref<engine::GameObject> _backShadow;
    engine::Ref<engine::GameObject> _fronShadow;
    bool _isRunning = false;
    bool _movingToFactory = false;
    bool _isWaitingForBox = false;
    bool _walking = false;
    bool _walkingToEnd = false;
    engine::Vec2 _walkTarget{};
    struct WalkAhead {
        long long frame = -1;  // the frame in which the ant stood at path[0]
        float step = 0;
        engine::Vec2 target{};
        std::vector<engine::Vec2> path;
        bool arrives = false;  // the step from path's last place arrives
    };
    mutable WalkAhead _ahead;
};
