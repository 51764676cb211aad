#include "factory/AutoTimer.h"

#include <limits>

#include "engine/Time.h"
#include "engine/TimerFrames.h"
#include "factory/FactoryServices.h"

namespace {
// How far a fast-forward looks ahead for the wait's end; a longer stretch is passed in several.
constexpr long long kFramesLookedAhead = 3600;
}  // namespace

void AutoTimer::RunTimer() {
    StopRoutine("toTimer");
    StartRoutine("toTimer", toTimer());
}

void AutoTimer::Update() { _frameTick.Changed(); }

bool AutoTimer::tick() {
    if (_elapsed > _wait) return false;
    if (auto* filling = _filling.get())
        filling->SetFillAmount(1 - factory::Clamp01(static_cast<float>(_elapsed / _wait)));
    _elapsed += engine::Time::DeltaTime();
    return true;
}

engine::Routine AutoTimer::toTimer() {
    _isEnabled = false;
    _wait = factory::GameBalance().GetWaitTimeOfTruck() / factory::GameSpeed();
    _elapsed = 0;
    _waiting = true;
    // The first frame's tick at once, then one a frame in this routine's turn: the world asks the wait's
    // question once a frame in that turn, and only the end resumes the routine.
    if (tick()) co_await engine::NextFrameWhen([this] { return !tick(); }, _frameTick);
    _waiting = false;
    if (auto* filling = _filling.get()) filling->SetFillAmount(0);
    _isEnabled = true;
}

long long AutoTimer::FramesToPass() const {
    if (!_waiting || !IsRoutineRunning("toTimer")) return std::numeric_limits<long long>::max();
    return engine::FramesWhileAtMost(_elapsed, _wait, engine::Time::DeltaTime(), kFramesLookedAhead);
}

void AutoTimer::PassFrames(long long frames) {
    if (!_waiting || !IsRoutineRunning("toTimer")) return;
    for (long long frame = 0; frame < frames; ++frame) tick();
}
