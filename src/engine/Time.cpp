/*
 * Gives access to the clock that World advances, one World-scope static that World::Reset returns
 * to its starting values.
 */
#include "engine/Time.h"

#include "engine/Static.h"

namespace engine {

Time::State& Time::state() {
    static Static<State> s(StaticScope::World, "Time");
    return *s;
}

// World sets inFixed around each fixed step, so the same call gives 0.02 there.
double Time::DeltaTime() { return state().inFixed ? FixedDeltaTime() : state().delta; }
double Time::UnscaledDeltaTime() { return state().unscaledDelta; }
double Time::TimeSinceStart() { return state().time; }
double Time::RealtimeSinceStart() { return state().realtime; }
double Time::TimeScale() { return state().scale; }
// A negative scale becomes 0: scaled time can stop but not run backwards.
void Time::SetTimeScale(double scale) { state().scale = scale < 0 ? 0 : scale; }
long long Time::FrameCount() { return state().frame; }
long long Time::FixedStepCount() { return state().fixedSteps; }
bool Time::InFixedStep() { return state().inFixed; }
int Time::TargetFrameRate() { return state().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }

}  // namespace engine
