/*
 * Runs the clock of one current state and writes its clip's pose onto the objects. AddState, Play
 * and the setters switch updating on; advance switches it off once a zero speed or parameter holds
 * a pose already written. Update takes one step and samples, while PassFrames takes many steps and
 * samples once. The clock is kept unwrapped, and sample maps it into the clip.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/ClipTime.h"

namespace engine {

void Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed,
                        const std::string& speedParameter) {
    if (!clip) return;
    // Must come before the at() below, which throws on a missing key. A parameter already set
    // keeps its value.
    if (!speedParameter.empty() && !_floats.contains(speedParameter)) _floats[speedParameter] = 1;
    const int existing = find(name);
    StateInfo info{name, std::move(clip), speed, speedParameter,
                   speedParameter.empty() ? nullptr : &_floats.at(speedParameter)};
    // The new clip may replace the one on show, so the next update samples even if the clock
    // stands still.
    _posed = false;
    SetUpdating(true);
    if (existing >= 0) {
        // Replacing in place keeps the indices valid: a current state stays current, at the time
        // it had reached.
        _states[existing] = std::move(info);
    } else {
        _states.push_back(std::move(info));
    }
    if (_current < 0 && _live) Play(_states.front().name);
}

bool Animator::HasState(const std::string& name) const { return find(name) >= 0; }

int Animator::find(const std::string& name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::Play(const std::string& state, double normalizedTime) {
    const int index = find(state);
    if (index < 0) return false;
    _current = index;
    _time = normalizedTime * _states[index].clip->Length();
    // The start pose is written at once, but advance takes no step until the frame count has
    // passed this one.
    _enteredFrame = Time::FrameCount();
    sample();
    SetUpdating(true);
    return true;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return _current >= 0 ? _states[_current].name : none;
}

double Animator::NormalizedTime() const {
    if (_current < 0) return 0;
    const double length = _states[_current].clip->Length();
    return length > 0 ? _time / length : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    // Assigning to an existing entry changes it in place, so states pointing at it read the new
    // value on their next step.
    _floats[name] = value;
    SetUpdating(true);
}

void Animator::SetSpeed(float speed) {
    _speed = speed;
    SetUpdating(true);
}

float Animator::GetFloat(const std::string& name) const {
    const auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Animator::OnDisable() { _live = false; }

void Animator::OnEnable() {
    _live = true;
    _posed = false;  // whatever moved the objects while it was off is put right
    SetUpdating(true);
    if (_current < 0 && !_states.empty()) Play(_states.front().name);
}

void Animator::Update() {
    if (advance(_posed)) sample();
}

void Animator::PassFrames(long long frames) {
    bool moved = false;
    // The call to advance stands left of the || so that no frame's step is skipped once something
    // has moved. A pending move counts as posed because the sample below will write it.
    for (long long frame = 0; frame < frames; ++frame) moved = advance(_posed || moved) || moved;
    if (moved) sample();
}

bool Animator::advance(bool posed) {
    if (_current < 0 || _enteredFrame >= Time::FrameCount()) return false;
    const StateInfo& state = _states[_current];
    const float parameter = state.parameter ? *state.parameter : 1.0f;
    const double step = Time::DeltaTime() * _speed * state.speed * parameter;
    // The pose held still is already on the objects, and idle characters hold still for long. Held by
    // its own speeds, it waits for one of them to change; a stopped clock alone is no reason to leave.
    if (step == 0 && posed) {
        if (_speed == 0 || state.speed == 0 || parameter == 0) SetUpdating(false);
        return false;
    }
    _time += step;
    return true;
}

void Animator::sample() const {
    if (_current < 0) return;
    const AnimationClip& clip = *_states[_current].clip;
    const double length = clip.Length();
    // At 2.5 s, a looping clip of length 1 shows 0.5, while the other wrap modes hold the pose at
    // 1.
    const double t =
        clip.Wrap() == WrapMode::Loop && length > 0 ? WrapInto(_time, length) : std::clamp(_time, 0.0, length);
    clip.Sample(gameObject(), static_cast<float>(t));
    _posed = true;
}

}  // namespace engine
