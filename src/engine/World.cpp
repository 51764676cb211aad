#include "engine/World.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <memory>
#include <typeinfo>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/SceneManager.h"
#include "engine/SessionTap.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-9;  // sums of frame steps must not miss a wait by a rounding error
// Fewer frames than this before a wait ends are computed rather than passed (see PassIdleFrames).
constexpr long long kFewestWorthPassing = 2;

bool reached(double now, const WaitCondition& w) {
    if (w.singlePrecision) return static_cast<float>(now - w.since) >= w.singleSeconds;
    return now + kTimeEpsilon >= w.until;
}

// A predicate that names its state is asked again only when some of that state changed since it was
// last asked; it reads nothing else, so the answer could not have changed.
bool watchedUnchanged(const WaitCondition& w) {
    if (!w.asked || w.watched.empty()) return false;
    for (const auto& watched : w.watched) {
        if (*watched.count != watched.seen) return false;
    }
    return true;
}

// A time no earlier than the one at which the wait is reached, with room for the rounding of both
// ways of measuring it (a microsecond is far less than a frame and far more than any rounding).
double earliestEnd(const WaitCondition& w) {
    constexpr double kMargin = 1e-6;
    if (w.singlePrecision) {
        const double seconds = w.singleSeconds;
        return w.since + seconds - kMargin * (std::abs(seconds) + 1);
    }
    return w.until - kTimeEpsilon - kMargin;
}

bool askPredicate(WaitCondition& w) {
    if (watchedUnchanged(w)) return false;
    for (auto& watched : w.watched) watched.seen = *watched.count;
    w.asked = true;
    return w.predicate();
}

// The clock as the routines of one pass see it: it stands still while they run, so it is read once
// for all of them.
struct Clock {
    long long frame = Time::FrameCount();
    long long fixedSteps = Time::FixedStepCount();
    double time = Time::TimeSinceStart();
    double realtime = Time::RealtimeSinceStart();
};

bool ready(WaitCondition& w, bool fixedPhase, const Clock& clock) {
    using Kind = WaitCondition::Kind;
    if (w.kind == Kind::FixedStep) return fixedPhase && clock.fixedSteps > w.afterFixedStep;
    if (fixedPhase || clock.frame <= w.afterFrame) return false;
    switch (w.kind) {
        case Kind::None:
        case Kind::NextFrame: return true;
        case Kind::ScaledTime: return reached(clock.time, w);
        case Kind::RealTime: return reached(clock.realtime, w);
        case Kind::Predicate: return askPredicate(w);
        case Kind::FixedStep: break;
    }
    return false;
}

template <typename Fn>
void forEachLive(const std::vector<Component*>& components, Fn&& fn) {
    const std::size_t count = components.size();  // components added this frame wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c && !c->IsDestroyed()) fn(*c);
    }
}

}  // namespace

void World::advanceClock(Time::State& t, double unscaledDelta) {
    const double dt = std::clamp(unscaledDelta, 0.0, Time::MaximumDeltaTime());
    ++t.frame;
    t.unscaledDelta = dt;
    t.realtime += dt;
    t.delta = dt * t.scale;
    t.time += t.delta;
}

bool World::fixedStepDue(const Time::State& t) { return t.fixedAccumulator + kTimeEpsilon >= Time::FixedDeltaTime(); }

World& World::Get() {
    static World world;
    return world;
}

World::BuildScope::BuildScope() { ++World::Get()._buildDepth; }

World::BuildScope::~BuildScope() {
    World& world = World::Get();
    if (--world._buildDepth > 0) return;
    auto pending = std::move(world._pendingWake);
    world._pendingWake.clear();
    for (auto& ref : pending) {
        if (Component* c = ref.get(); c && c->gameObject().ActiveInHierarchy()) world.wake(*c);
    }
}

void World::registerComponent(Component* component) {
    component->_worldSlot = _components.size();
    component->_order = _nextOrder++;
    _components.push_back(component);
    for (TypeIndex& index : _typeIndexes) {
        if (index.isOfType(*component)) index.members.push_back(component);
    }
    if (_buildDepth > 0) {
        _pendingWake.emplace_back(component);
    } else if (component->gameObject().ActiveInHierarchy()) {
        wake(*component);
    }
}

void World::wake(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
        if (c.IsDestroyed() || !c.gameObject().ActiveInHierarchy()) return;
    }
    if (c._enabled && !c._enableCalled) {
        c._enableCalled = true;
        enlist(c);
        c.OnEnable();
    }
}

bool World::inPhase(const Component& c, std::uint8_t phase) {
    // IsActiveAndEnabled, spelt out: every listed component is asked this each phase of each frame.
    if (!c._enabled || c.IsDestroyed() || !c._gameObject->ActiveInHierarchy()) return false;
    if (phase == Component::kStartPhase) return !c._started && c._enableCalled;
    return c._started && !(c._unusedPhases & phase);
}

void World::enlist(Component& c) {
    if (!c.IsActiveAndEnabled()) return;
    if (!c._started) {
        if (c._enableCalled) _starting.Add(c);
        return;
    }
    if (!(c._unusedPhases & Component::kFixedUpdatePhase)) _fixedUpdating.Add(c);
    if (!(c._unusedPhases & Component::kUpdatePhase)) _updating.Add(c);
    if (!(c._unusedPhases & Component::kLateUpdatePhase)) _lateUpdating.Add(c);
}

void World::runPhase(PhaseList& list, std::uint8_t phase, void (Component::*call)()) {
    // Components added during the frame start next frame, so the walk stops at the ones that exist.
    list.Walk(_nextOrder, [phase, call](Component& c) {
        if (!inPhase(c, phase)) return false;
        (c.*call)();
        return !(c._unusedPhases & phase);
    });
}

std::shared_ptr<RoutineState> World::newRoutineState() {
    if (_spareRoutines.empty()) return std::make_shared<RoutineState>();
    auto state = std::move(_spareRoutines.back());
    _spareRoutines.pop_back();
    state->current = {};
    state->done = state->stopped = state->running = false;
    return state;
}

void World::registerRoutine(std::shared_ptr<RoutineState> state) { _routines.push_back(std::move(state)); }

void World::resume(const std::shared_ptr<RoutineState>& state) {
    auto keep = state;  // the routine may stop itself or destroy its owner while it runs
    keep->running = true;
    keep->current.resume();
    keep->running = false;
    if (keep->stopped || keep->done) {
        keep->body = Routine{};
        keep->wait.predicate = nullptr;  // what it captured goes with the routine, not with the record
        ++Get()._routinesEnded;
    }
}

void World::stopRoutine(RoutineState& state) {
    if (state.stopped || state.done) return;
    state.stopped = true;
    if (!state.running) state.body = Routine{};
    ++Get()._routinesEnded;
}

void World::resumeRoutines(bool fixedPhase) {
    if (fixedPhase) {
        if (!detail::FixedStepWaitSet()) return;  // only fixed-step waits end in a fixed step
        detail::FixedStepWaitSet() = false;
    }
    const Clock clock;
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *_routines[i];
        if (state.done || state.stopped) continue;
        if (!state.running && ready(state.wait, fixedPhase, clock)) {
            resume(_routines[i]);  // resume holds its own reference; a new fixed-step wait sets the flag again
        } else if (state.wait.kind == WaitCondition::Kind::FixedStep) {
            detail::FixedStepWaitSet() = true;
        }
    }
}

void World::Frame(double unscaledDelta) {
    if (SessionTap* tap = SessionTap::Installed()) tap->FrameStep(Time::FrameCount() + 1, unscaledDelta);
    Input::BeginFrame();
    Http::DeliverFinished();
    auto& t = Time::state();
    _inFrame = true;
    advanceClock(t, unscaledDelta);

    _starting.Walk(_nextOrder, [this](Component& c) {
        if (inPhase(c, Component::kStartPhase)) {
            c._started = true;
            c.Start();
            enlist(c);
        }
        return false;  // started, or off until it is enabled again
    });

    t.fixedAccumulator += t.delta;
    while (fixedStepDue(t)) {
        t.fixedAccumulator -= Time::FixedDeltaTime();
        ++t.fixedSteps;
        t.inFixed = true;
        runPhase(_fixedUpdating, Component::kFixedUpdatePhase, &Component::FixedUpdate);
        resumeRoutines(true);
        t.inFixed = false;
    }

    runPhase(_updating, Component::kUpdatePhase, &Component::Update);
    resumeRoutines(false);
    runPhase(_lateUpdating, Component::kLateUpdatePhase, &Component::LateUpdate);
    endOfFrame();
    _inFrame = false;
}

bool World::routineWaitsForTime(const RoutineState& s) {
    using Kind = WaitCondition::Kind;
    if (s.done || s.stopped || s.wait.kind == Kind::ScaledTime || s.wait.kind == Kind::RealTime) return true;
    return s.wait.kind == Kind::Predicate && watchedUnchanged(s.wait);
}

World::Hold World::worldHold() const {
    if (_inFrame) return Hold::InFrame;
    if (_buildDepth > 0) return Hold::Building;
    if (!_pendingDestroy.empty()) return Hold::Destroying;
    if (!_pendingWake.empty()) return Hold::Waking;
    if (!_starting.Empty()) return Hold::Starting;
    if (Input::HasPendingEvents()) return Hold::Input;
    if (Http::InFlight() > 0) return Hold::Http;
    if (MainThreadDispatcher::Pending() > 0) return Hold::MainThread;
    if (SceneManager::IsLoadPending()) return Hold::SceneLoad;
    return Hold::Nothing;
}

long long World::framesToPass() {
    _passing.clear();
    const auto held = [this](Hold what) {
        _heldBy = what;
        return 0;
    };
    if (Component* c = _blockingComponent.get(); c && inPhase(*c, _blockingPhase) && c->FramesToPass() <= 0) {
        return held(Hold::Component);
    }
    // A component that updates holds the frames up unless it can compute them itself.
    long long frames = std::numeric_limits<long long>::max();
    const auto ask = [&](std::uint8_t phase) {
        return [&, phase](Component& c) {
            if (!inPhase(c, phase)) return true;  // switched off since it was listed: it will not act
            frames = std::min(frames, c.FramesToPass());
            if (frames <= 0) {
                _blockingComponent = &c;
                _blockingPhase = phase;
                return false;
            }
            _passing.push_back(&c);
            return true;
        };
    };
    if (!_fixedUpdating.AllOf(ask(Component::kFixedUpdatePhase)) || !_updating.AllOf(ask(Component::kUpdatePhase)) ||
        !_lateUpdating.AllOf(ask(Component::kLateUpdatePhase))) {
        _passing.clear();
        return held(Hold::Component);
    }
    _heldBy = Hold::Nothing;
    // Each computes its frames once, in creation order, whatever phases it is listed in.
    std::sort(_passing.begin(), _passing.end(),
              [](const Component* a, const Component* b) { return a->_order < b->_order; });
    _passing.erase(std::unique(_passing.begin(), _passing.end()), _passing.end());
    return frames;
}

long long World::PassIdleFrames(double unscaledDelta, long long maxFrames) {
    if (maxFrames <= 0) return 0;
    auto& t = Time::state();
    // The components are asked with the clock showing the steps of the frames to pass.
    const Time::State now = t;
    advanceClock(t, unscaledDelta);
    t.frame = now.frame;
    t.realtime = now.realtime;
    t.time = now.time;
    // What holds the whole world up is named before any routine that waits on it (a request's answer).
    if (const Hold hold = worldHold(); hold != Hold::Nothing) {
        _heldBy = hold;
        t = now;
        return 0;
    }
    // This is asked every frame, and what held the frames up last time mostly holds them up again: it
    // is asked first, and the walk that finds the earliest end below finds any other.
    const auto heldByRoutine = [&](std::size_t index) {
        _blockingRoutine = index;
        _heldBy = Hold::Routine;
        t = now;
        return 0LL;
    };
    if (_blockingRoutine < _routines.size() && !routineWaitsForTime(*_routines[_blockingRoutine]))
        return heldByRoutine(_blockingRoutine);
    // The routines do not change while frames are passed, so no wait can end before the earliest of
    // their ends, found once; only from there on are the waits themselves asked, frame by frame.
    double scaledEnd = std::numeric_limits<double>::infinity(), realEnd = scaledEnd;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        const RoutineState& s = *_routines[i];
        if (!routineWaitsForTime(s)) return heldByRoutine(i);
        if (s.done || s.stopped) continue;
        if (s.wait.kind == WaitCondition::Kind::ScaledTime) scaledEnd = std::min(scaledEnd, earliestEnd(s.wait));
        if (s.wait.kind == WaitCondition::Kind::RealTime) realEnd = std::min(realEnd, earliestEnd(s.wait));
    }
    const auto due = [&](const Time::State& next) {
        if (next.time < scaledEnd && next.realtime < realEnd) return false;
        return std::any_of(_routines.begin(), _routines.end(), [&next](const auto& s) {
            if (s->done || s->stopped || s->wait.kind == WaitCondition::Kind::Predicate) return false;
            const bool scaled = s->wait.kind == WaitCondition::Kind::ScaledTime;
            return reached(scaled ? next.time : next.realtime, s->wait);
        });
    };
    // Asking the components costs about as much as a frame, and passing frames costs their PassFrames on
    // top: when a wait ends within the next few frames, they are computed without asking, as they would
    // end alike passed.
    Time::State ahead = now;
    for (long long frame = 0; frame < std::min(maxFrames, kFewestWorthPassing); ++frame) {
        advanceClock(ahead, unscaledDelta);
        if (due(ahead)) {
            t = now;
            _heldBy = Hold::Nothing;
            return 0;
        }
    }
    const long long limit = std::min(maxFrames, framesToPass());
    t = now;
    if (limit <= 0) return 0;
    long long passed = 0;
    for (; passed < limit; ++passed) {
        Time::State next = t;
        advanceClock(next, unscaledDelta);
        if (due(next)) break;
        // A recording keeps every frame's step, passed or computed: its replay computes them all.
        if (SessionTap* tap = SessionTap::Installed()) tap->FrameStep(t.frame + 1, unscaledDelta);
        next.fixedAccumulator += next.delta;
        while (fixedStepDue(next)) {
            next.fixedAccumulator -= Time::FixedDeltaTime();
            ++next.fixedSteps;
        }
        t = next;
    }
    if (passed > 0) {
        for (Component* c : _passing) c->PassFrames(passed);
    }
    _passing.clear();
    return passed;
}

namespace {

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

const char* waitName(const WaitCondition& w) {
    switch (w.kind) {
        case WaitCondition::Kind::None: return "running";
        case WaitCondition::Kind::NextFrame: return "next frame";
        case WaitCondition::Kind::ScaledTime: return "scaled time";
        case WaitCondition::Kind::RealTime: return "real time";
        case WaitCondition::Kind::FixedStep: return "fixed step";
        case WaitCondition::Kind::Predicate: return w.watched.empty() ? "predicate" : "watched predicate";
    }
    return "?";
}

std::string routineName(const RoutineState& r) { return "routine '" + r.name + "' (" + waitName(r.wait) + ")"; }

}  // namespace

std::vector<std::string> World::RoutinesHoldingFrames() const {
    std::vector<std::string> holding;
    for (const auto& s : _routines) {
        if (!routineWaitsForTime(*s)) holding.push_back(routineName(*s));
    }
    return holding;
}

std::string World::IdleBlocker() const {
    switch (_heldBy) {
        case Hold::Nothing: return {};
        case Hold::InFrame: return "in a frame";
        case Hold::Building: return "building";
        case Hold::Destroying: return "destruction";
        case Hold::Waking: return "wake-up";
        case Hold::Starting: return "start";
        case Hold::Input: return "input";
        case Hold::Http: return "http";
        case Hold::MainThread: return "main-thread job";
        case Hold::SceneLoad: return "scene load";
        case Hold::Routine:
            return _blockingRoutine < _routines.size() ? routineName(*_routines[_blockingRoutine]) : "routine";
        case Hold::Component:
            if (const Component* c = _blockingComponent.get()) {
                const char* phaseName = _blockingPhase == Component::kFixedUpdatePhase ? "FixedUpdate"
                                        : _blockingPhase == Component::kUpdatePhase    ? "Update"
                                                                                       : "LateUpdate";
                return "component " + typeName(typeid(*c)) + " (" + phaseName + ")";
            }
            return "component";
    }
    return {};
}

void World::Destroy(GameObject* object) {
    if (object && !object->IsDestroyed()) Get()._pendingDestroy.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (component && !component->IsDestroyed()) Get()._pendingDestroy.emplace_back(component);
}

void World::endOfFrame() {
    while (!_pendingDestroy.empty()) {
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& ref : pending) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                destroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                destroyNow(*c);
            }
        }
    }
    SceneManager::loadPending();
    sweep();
}

void World::destroyNow(Component& c) {
    if (c.IsDestroyed()) return;
    c.StopAllRoutines();
    if (c._enableCalled) {
        c._enableCalled = false;
        c.OnDisable();
    }
    if (c._awoken) c.OnDestroy();
    c.markDestroyed();
    c.StopListening();
    GameObject& owner = *c._gameObject;
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (c._worldSlot < _components.size() && _components[c._worldSlot] == &c) _components[c._worldSlot] = nullptr;
    _destroyedSinceSweep = true;
    for (TypeIndex& index : _typeIndexes) std::erase(index.members, &c);
    for (PhaseList* phase : {&_starting, &_fixedUpdating, &_updating, &_lateUpdating}) phase->Remove(c);
    if (it != list.end()) list.erase(it);  // c is gone from here on
    owner.componentsChanged();
}

const std::vector<Component*>& World::componentsOfType(const std::type_info& type,
                                                       bool (*isOfType)(const Component&)) const {
    for (const TypeIndex& index : _typeIndexes) {
        if (index.type == &type) return index.members;
    }
    TypeIndex& index = _typeIndexes.emplace_back(TypeIndex{&type, isOfType, {}});
    for (Component* c : _components) {
        if (c && !c->IsDestroyed() && isOfType(*c)) index.members.push_back(c);
    }
    return index.members;
}

void World::destroyNow(GameObject& object) {
    if (object.IsDestroyed()) return;
    // Children first, so that a component's OnDestroy still finds its parents.
    while (!object._children.empty()) destroyNow(*object._children.back());
    while (!object._components.empty()) destroyNow(*object._components.back());
    object.markDestroyed();
    GameObject::hierarchyChanged();
    auto& list = object.siblings();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);
}

void World::destroyRoots(bool keepSurvivors) {
    std::vector<GameObject*> doomed;
    for (auto& root : _roots) {
        if (!keepSurvivors || !root->_dontDestroyOnLoad) doomed.push_back(root.get());
    }
    std::vector<Ref<GameObject>> refs(doomed.begin(), doomed.end());
    for (auto& ref : refs) {
        if (GameObject* go = ref.get()) destroyNow(*go);
    }
}

void World::sweep() {
    if (_destroyedSinceSweep) {
        _destroyedSinceSweep = false;
        std::erase(_components, nullptr);
        for (std::size_t slot = 0; slot < _components.size(); ++slot) _components[slot]->_worldSlot = slot;
    }
    _starting.Prune([](const Component& c) { return inPhase(c, Component::kStartPhase); });
    _fixedUpdating.Prune([](const Component& c) { return inPhase(c, Component::kFixedUpdatePhase); });
    _updating.Prune([](const Component& c) { return inPhase(c, Component::kUpdatePhase); });
    _lateUpdating.Prune([](const Component& c) { return inPhase(c, Component::kLateUpdatePhase); });
    // An ended routine costs the frames that follow next to nothing, and a look through every routine
    // each time one ends would cost a long column more than the routines: the ended ones go together,
    // once they are a share of the list.
    constexpr std::size_t kEndedShare = 8;
    if (_routinesEnded == 0 || _routinesEnded * kEndedShare < _routines.size()) return;
    _routinesEnded = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto& s = _routines[i];
        const bool ended = s->done || s->stopped;
        if (!ended || s->running) {
            if (ended) ++_routinesEnded;  // gone once it has come back
            if (kept != i) _routines[kept] = std::move(s);
            ++kept;
            continue;
        }
        if (s->owner) std::erase(s->owner->_routines, s);
        // Late in a game dozens of short routines end every second: their records serve the next ones.
        if (s.use_count() == 1) {
            s->owner = nullptr;
            s->wait.predicate = nullptr;  // what the last wait captured goes now, not at the next start
            s->wait.watched.clear();
            _spareRoutines.push_back(std::move(s));
        }
    }
    _routines.resize(kept);
}

void World::SendApplicationPause(bool paused) {
    forEachLive(_components, [paused](Component& c) {
        if (c._awoken && c.gameObject().ActiveInHierarchy()) c.OnApplicationPause(paused);
    });
}

void World::Shutdown() {
    forEachLive(_components, [](Component& c) {
        if (c._awoken && c.gameObject().ActiveInHierarchy()) c.OnApplicationQuit();
    });
    destroyRoots(false);
    sweep();
}

void World::CallOverlay() {
    forEachLive(_components, [](Component& c) {
        if (c._started && c.IsActiveAndEnabled()) c.OnOverlay();
    });
}

void World::Reset() {
    _pendingDestroy.clear();
    _pendingWake.clear();
    destroyRoots(false);
    sweep();
    _routines.clear();
    _routinesEnded = 0;
    _spareRoutines.clear();
    _components.clear();
    for (PhaseList* phase : {&_starting, &_fixedUpdating, &_updating, &_lateUpdating}) phase->Clear();
    _buildDepth = 0;
    Statics::Reset(StaticScope::World);
}

std::size_t World::ComponentCount() const { return _components.size(); }
std::size_t World::RoutineCount() const {
    return std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->done && !s->stopped; });
}

}  // namespace engine
