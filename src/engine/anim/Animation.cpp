#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/ClipTime.h"

namespace engine {
namespace {

// Frame steps summed up must reach a clip's end exactly, and clip lengths are floats.
constexpr double kEpsilon = 1e-6;

double wrapInto(double time, double length) { return length > 0 ? WrapInto(time, length) : 0; }

double sampleTime(const AnimationState& state) {
    const double length = state.Length();
    if (state.Clip().Wrap() == WrapMode::Loop) return wrapInto(state.Time(), length);
    return std::clamp(state.Time(), 0.0, length);
}

}  // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    const std::string key = name.empty() ? clip->Name() : name;
    if (AnimationState* existing = State(key)) {
        *existing = AnimationState(key, std::move(clip));
        existing->_owner = this;
        return;
    }
    _states.push_back(std::make_unique<AnimationState>(key, std::move(clip)));
    _states.back()->_owner = this;
}

std::shared_ptr<const AnimationClip> Animation::GetClip(const std::string& name) const {
    for (const auto& s : _states) {
        if (s->Name() == name) return s->_clip;
    }
    return nullptr;
}

const AnimationClip* Animation::DefaultClip() const { return _states.empty() ? nullptr : &_states.front()->Clip(); }

AnimationState* Animation::State(const std::string& name) {
    for (auto& s : _states) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = State(name);
    if (!state) return false;
    for (auto& other : _states) {
        if (other.get() != state) Stop(other->Name());
    }
    if (!state->_timeSet) state->_time = state->_speed < 0 ? state->Length() : 0;
    state->_timeSet = false;
    state->_fresh = true;
    state->_enabled = true;
    state->_playedFrame = Time::FrameCount();
    wake();
    state->Clip().Sample(gameObject(), static_cast<float>(sampleTime(*state)));
    return true;
}

bool Animation::Play() { return !_states.empty() && Play(_states.front()->Name()); }

void Animation::Stop() {
    for (auto& s : _states) Stop(s->Name());
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* state = State(name)) {
        state->_enabled = false;
        state->_time = 0;
        state->_timeSet = false;
    }
}

bool Animation::IsPlaying() const {
    for (const auto& s : _states) {
        if (s->_enabled) return true;
    }
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : _states) {
        if (s->Name() == name) return s->_enabled;
    }
    return false;
}

void Animation::Sample() {
    for (auto& s : _states) {
        if (s->_enabled) s->Clip().Sample(gameObject(), static_cast<float>(sampleTime(*s)));
    }
}

void Animation::OnEnable() {
    if (_playAutomatically) Play();
}

void Animation::Update() {
    const double dt = Time::DeltaTime();
    for (std::size_t i = 0; i < _states.size(); ++i) {
        AnimationState& state = *_states[i];
        if (state._enabled && state._playedFrame < Time::FrameCount()) advance(state, dt);
    }
    if (!IsPlaying()) SetUpdating(false);
}

bool Animation::stepTo(const AnimationState& state, double dt, double& to) {
    const AnimationClip& clip = *state._clip;
    to = state._time + dt * state._speed;
    if (clip.Wrap() != WrapMode::Once) return false;
    if (state._speed >= 0 && to + kEpsilon >= clip.Length()) {
        to = clip.Length();
        return true;
    }
    if (state._speed < 0 && to - kEpsilon <= 0) {
        to = 0;
        return true;
    }
    return false;
}

long long Animation::FramesToPass() const {
    // Looking further ahead than this costs more than computing the frames would.
    constexpr long long kLookAhead = 600;
    const double dt = Time::DeltaTime();
    long long frames = kEveryFrame;
    for (const auto& s : _states) {
        if (!s->_enabled) continue;
        const AnimationClip& clip = *s->_clip;
        const bool events = !clip.Events().empty();
        if (events && clip.Wrap() == WrapMode::Loop) return 0;
        if (!events && clip.Wrap() != WrapMode::Once) continue;
        const double length = clip.Length();
        AnimationState ahead = *s;
        // A clip's first step also meets an event right where it starts.
        bool fromStart = s->_fresh;
        long long free = 0;
        for (; free < kLookAhead && free < frames; ++free) {
            double to = 0;
            const bool ended = stepTo(ahead, dt, to);
            const double a = std::clamp(ahead._time, 0.0, length), b = std::clamp(to, 0.0, length);
            const bool eventMet = std::any_of(clip.Events().begin(), clip.Events().end(), [&](const auto& e) {
                const bool atStart = fromStart && e.time == a;
                return a <= b ? (e.time > a || atStart) && e.time <= b : (e.time < a || atStart) && e.time >= b;
            });
            if (ended || eventMet) break;
            ahead._time = to;
            fromStart = false;
        }
        frames = std::min(frames, free);
    }
    return frames;
}

void Animation::PassFrames(long long frames) {
    const double dt = Time::DeltaTime();
    for (auto& s : _states) {
        if (!s->_enabled || frames <= 0) continue;
        for (long long frame = 0; frame < frames; ++frame) stepTo(*s, dt, s->_time);
        s->_fresh = false;
    }
    Sample();
}

void Animation::advance(AnimationState& state, double dt) {
    const AnimationClip& clip = *state._clip;
    const double from = state._time;
    double to = 0;
    const bool ended = stepTo(state, dt, to);
    state._time = to;
    clip.Sample(gameObject(), static_cast<float>(sampleTime(state)));
    const bool fresh = state._fresh;
    state._fresh = false;
    if (ended) {
        state._enabled = false;
        state._time = 0;
    }
    if (clip.Events().empty()) return;
    const auto keep = state._clip;  // an event may replace the state's clip while the events run
    fireEvents(*keep, from, to, fresh);
}

void Animation::fireEvents(const AnimationClip& clip, double from, double to, bool inclusiveStart) {
    const double length = clip.Length();
    // Fires the events met going from a to b inside one pass over the clip, in the direction of play.
    auto pass = [&](double a, double b, bool includeA) {
        if (a <= b) {
            for (const auto& e : clip.Events()) {
                if ((e.time > a || (includeA && e.time == a)) && e.time <= b) e.action(gameObject());
            }
        } else {
            for (auto it = clip.Events().rbegin(); it != clip.Events().rend(); ++it) {
                if ((it->time < a || (includeA && it->time == a)) && it->time >= b) it->action(gameObject());
            }
        }
    };
    if (clip.Wrap() != WrapMode::Loop || length <= 0) {
        pass(std::clamp(from, 0.0, length), std::clamp(to, 0.0, length), inclusiveStart);
        return;
    }
    // A looping clip may wrap (more than once with a large step); each lap is one pass.
    const double a = wrapInto(from, length);
    double remaining = to - from;
    double position = a;
    bool includeStart = inclusiveStart;
    while (std::abs(remaining) > kEpsilon) {
        if (remaining > 0) {
            const double step = std::min(remaining, length - position);
            pass(position, position + step, includeStart);
            remaining -= step;
            position = 0;
        } else {
            const double step = std::min(-remaining, position);
            pass(position, position - step, includeStart);
            remaining += step;
            position = length;
        }
        includeStart = true;
        if (!gameObject().ActiveInHierarchy()) return;
    }
}

}  // namespace engine
