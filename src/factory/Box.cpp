#include "factory/Box.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "factory/BoxManager.h"
#include "factory/FactoryServices.h"
#include "ui/LessMotion.h"

float Box::animationSpeed() { return std::max(0.0f, factory::GameSpeed() - 1.0f) * 0.6f + 1.0f; }

void Box::Init(BoxManager& boxManager) {
    _boxManager = &boxManager;
    _isLoading = false;
    _startLocalPositon = transform().localPosition;
    _prevPosY = _startLocalPositon.y;
    _home = gameObject().Parent();
}

void Box::Run() {
    if (auto* home = _home.get(); home && gameObject().Parent() != home) gameObject().SetParent(home);
    transform().localPosition = _startLocalPositon;
    // Every cycle starts at rest: the blur the box had on its way up the lift goes with it, in the same
    // frame in which it comes back, rather than one frame later when its next update sees the drop.
    _prevPosY = _startLocalPositon.y;
    _riding = _updating = false;
    factory::SetBlur(_blur, 0);
    _cntSubjects = 0;
    _capacity = factory::GameBalance().GetCapacityOfBox(_boxManager->NumberOfStage());
    setFilling(0);

    const float k = animationSpeed();
    auto* lid = _top->State(_openTop->Name());
    lid->SetSpeed(k);
    lid->SetTime(0);
    play(*_top, *_openTop);
    _animation->State(_boxShow->Name())->SetSpeed(k);
    play(*_animation, *_boxShow);
    StartRoutine("toOpen", toOpen(std::max(_openTop->Length() / k, _boxShow->Length() / k)));
}

engine::Routine Box::toOpen(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    _isLoading = true;
    if (auto* manager = _boxManager.get()) manager->LoadStateChanged();
}

void Box::AddSubject(float delayTime) {
    if (!_isLoading) return;
    ++_cntSubjects;
    ++_cntLoadingSubjects;
    if (_cntSubjects >= _capacity) {
        _isLoading = false;
        if (auto* manager = _boxManager.get()) manager->LoadStateChanged();
    }
    // Several subjects of one box can be in the air at once, so the landings are not stopped by name.
    StartRoutine("toLand", toLand(delayTime, _cntSubjects));
}

engine::Routine Box::toLand(float delayTime, int count) {
    co_await engine::WaitForSeconds(delayTime);
    setFilling(count);
    --_cntLoadingSubjects;
    if (_cntSubjects >= _capacity && _cntLoadingSubjects <= 0) StartRoutine("toEndLoading", toEndLoading());
}

engine::Routine Box::toEndLoading() {
    const float k = animationSpeed();
    auto* lid = _top->State(_openTop->Name());
    lid->SetSpeed(-k);
    lid->SetTime(lid->Length());
    play(*_top, *_openTop);
    _animation->State(_boxClose->Name())->SetSpeed(k);
    play(*_animation, *_boxClose);
    co_await engine::WaitForSeconds(std::max(_openTop->Length() / k, _boxClose->Length() / k));
    _boxManager->RequestShiftRight(*this);
}

void Box::ShiftRight() {
    play(*_animation, *_shiftRight);
    StartRoutine("toShiftRight", toShiftRight());
}

engine::Routine Box::toShiftRight() {
    co_await engine::WaitForSeconds(_shiftRight->Length());
    _boxManager->RequestUp(*this);
}

void Box::play(engine::Animation& player, const engine::AnimationClip& clip) {
    if (_boxManager->InView()) {
        player.Play(clip.Name());
        return;
    }
    // Nothing in the game waits on the box's animations, only on their lengths: a box no one can see
    // takes the pose its clip ends in at once, rather than being posed every frame of the clip.
    const auto* state = player.State(clip.Name());
    player.Stop();
    clip.Sample(player.gameObject(), state && state->Speed() < 0 ? 0.0f : clip.Length());
}

void Box::MoveUnder(engine::GameObject& parent) {
    if (gameObject().Parent() == &parent) return;
    auto& t = transform();
    const engine::Vec3 world = t.Position();
    const float localY = t.localPosition.y;
    gameObject().SetParent(&parent);
    t.SetPosition(world);
    // The blur measures speed in local units: the new frame must not read as a jump.
    _prevPosY += t.localPosition.y - localY;
}

void Box::setFilling(int count) {
    if (auto* bar = _fillingProugress.get()) {
        const float ratio =
            _capacity > 0 ? factory::Clamp01(static_cast<float>(count) / static_cast<float>(_capacity)) : 0;
        bar->Transform().sizeDelta.x = _floatWidthOfFilling * ratio;
    }
}

void Box::PassFrameOnLift() {
    if (_updating) Update();
}

long long Box::FramesToPass() const {
    if (_riding) return std::numeric_limits<long long>::max();
    return std::fabs(transform().localPosition.y - _prevPosY) < 0.01f ? std::numeric_limits<long long>::max() : 0;
}

void Box::RaisedOnLift(bool inView) {
    _riding = true;
    _updating = inView;
    if (inView) {
        SetUpdating(true);
        return;
    }
    // What next frame's update would keep of this step, without the blur no one would see.
    SetUpdating(false);
    const float y = transform().localPosition.y;
    if (std::fabs(y - _prevPosY) >= 0.01f) _prevPosY = y;
}

void Box::Update() {
    const float y = transform().localPosition.y;
    if (std::fabs(y - _prevPosY) < 0.01f) {
        SetUpdating(false);
        _updating = false;
        return;
    }
    const double dt = engine::Time::DeltaTime();
    const float v = dt > 0 ? static_cast<float>((y - _prevPosY) / dt) : 0;
    _prevPosY = y;
    const float blur = factory::Clamp01((v - _speedForMinBlur) / (_speedForMaxBlur - _speedForMinBlur));
    // The preference is a settings lookup; a box below the blur's speed has no trail to take away.
    factory::SetBlur(_blur, blur > 0 && !LessMotion::On() ? blur : 0.0f);
}
