/*
 * Carries out a component's switching on and off, its part in the frame phases and its named
 * routines. The component holds the flags and its routine states, while the world keeps the lists
 * it is enlisted in and runs the routines.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Component::~Component() {
    // The world shares these states, so they can outlive the component; a null owner keeps them
    // from pointing at it.
    for (auto& state : _routines) state->owner = nullptr;
}

const Watched& Component::EnabledState() const {
    std::optional<Watched>& state = extras().enabledState;
    if (!state) state.emplace();
    return *state;
}

Component::Extras& Component::extras() const {
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

// An override that calls this base version would mark its own phase as unused.
void Component::Update() { _unusedPhases |= kUpdatePhase; }
void Component::LateUpdate() { _unusedPhases |= kLateUpdatePhase; }
void Component::FixedUpdate() { _unusedPhases |= kFixedUpdatePhase; }

void Component::setInPhase(std::uint8_t phase, bool on) {
    if (!on) {
        _unusedPhases |= phase;
    } else if (_unusedPhases & phase) {
        // Clears only this phase's bit: with Update (4) and LateUpdate (8) both unused, 12 becomes
        // 8. A phase already in use never gets here, so asking twice enlists once.
        _unusedPhases &= static_cast<std::uint8_t>(~phase);
        World::Get().enlist(*this);
    }
}

RectTransform& Component::transform() const { return _gameObject->Transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Counted before the checks below, so a switch-off on an inactive object counts too.
    if (!enabled) ++extras().timesDisabled;
    if (_extras && _extras->enabledState) _extras->enabledState->Changed();
    if (enabled) World::Get().enlist(*this);
    // Before Awake or on an inactive object only the flag changes; no callback is due yet.
    if (!_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_enableCalled) {
        // Set before OnEnable, so that a component switching itself off in there still gets its
        // OnDisable.
        _enableCalled = true;
        World::Get().enlist(*this);
        OnEnable();
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && !IsDestroyed() && _gameObject->ActiveInHierarchy(); }

bool Component::StartRoutine(const std::string& name, Routine routine) {
    if (!routine.handle()) return false;
    if (IsDestroyed() || !_gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine '" + name + "' couldn't be started because '" + _gameObject->Name() + "' is inactive");
        return false;
    }
    auto state = World::Get().newRoutineState();
    state->name = name;
    state->owner = this;
    state->body = std::move(routine);
    state->body.handle().promise().root = state.get();
    state->current = state->body.handle();
    _routines.push_back(state);
    World::Get().registerRoutine(state);
    // Runs the body up to its first wait, so the state is already in both lists by now and the
    // body can find or stop itself by name.
    World::resume(state);
    return true;
}

void Component::StopRoutine(const std::string& name) {
    for (auto& state : _routines) {
        if (state->name == name) World::stopRoutine(*state);
    }
}

void Component::StopAllRoutines() {
    for (auto& state : _routines) World::stopRoutine(*state);
}

bool Component::IsRoutineRunning(const std::string& name) const {
    // Finished and stopped states may still be in the list, so a matching name alone isn't enough.
    return std::any_of(_routines.begin(), _routines.end(),
                       [&](const auto& s) { return s->name == name && !s->done && !s->stopped; });
}

}  // namespace engine
