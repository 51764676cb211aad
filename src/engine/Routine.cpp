#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.root) promise.root->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.root) promise.root->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A nested routine hands its failure to the parent's co_await; the outermost one logs it and ends,
    // and the game goes on (failures never reach the player).
    if (continuation) {
        failure = std::current_exception();
        return;
    }
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine '") + (root ? root->name : "?") + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Routine '") + (root ? root->name : "?") + "' failed");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

namespace detail {

bool& FixedStepWaitSet() {
    static bool set = false;
    return set;
}

WaitCondition& SetWait(RoutineState& state, WaitCondition::Kind kind) {
    if (kind == WaitCondition::Kind::FixedStep) FixedStepWaitSet() = true;
    // Reset in place: a routine waits every frame, and a fresh condition would allocate and free its
    // predicate and lists each time.
    WaitCondition& wait = state.wait;
    wait.kind = kind;
    wait.afterFrame = Time::FrameCount();
    wait.until = 0;
    wait.singlePrecision = false;
    wait.since = 0;
    wait.singleSeconds = 0;
    wait.afterFixedStep = 0;
    if (wait.predicate) wait.predicate = nullptr;
    wait.watched.clear();
    wait.asked = false;
    return wait;
}

}  // namespace detail

namespace {

// Parks the routine chain at h until the condition holds.
WaitCondition& suspend(Routine::Handle h, WaitCondition::Kind kind) {
    auto* root = h.promise().root;
    root->current = h;
    return detail::SetWait(*root, kind);
}

void timedWait(WaitCondition& wait, double now, double seconds, bool singlePrecision) {
    wait.until = now + seconds;
    wait.since = now;
    wait.singlePrecision = singlePrecision;
    wait.singleSeconds = static_cast<float>(seconds);
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { suspend(h, WaitCondition::Kind::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    timedWait(suspend(h, WaitCondition::Kind::ScaledTime), Time::TimeSinceStart(), seconds, singlePrecision);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    timedWait(suspend(h, WaitCondition::Kind::RealTime), Time::RealtimeSinceStart(), seconds, singlePrecision);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    suspend(h, WaitCondition::Kind::FixedStep).afterFixedStep = Time::FixedStepCount();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    suspend(h, WaitCondition::Kind::Predicate).predicate = predicate;
}

void NextFrameWhen::await_suspend(Routine::Handle h) const {
    auto& wait = suspend(h, WaitCondition::Kind::Predicate);
    wait.predicate = predicate;
    for (std::size_t i = 0; i < watchedCount; ++i) wait.watched.push_back({watched[i]->Version()});
}

}  // namespace engine
