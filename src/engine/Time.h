#pragma once
// Frame time, sampled once per frame by the world and read by everything in that frame. The readers
// are inline: the game asks for the delta and the frame count thousands of times a frame.
#include "engine/Static.h"

namespace engine {

class Time {
public:
    // scaled seconds of this frame (0 while the time scale is 0)
    static double DeltaTime() { return state().inFixed ? FixedDeltaTime() : state().delta; }
    // real seconds of this frame, capped at MaximumDeltaTime
    static double UnscaledDeltaTime() { return state().unscaledDelta; }
    static double TimeSinceStart() { return state().time; }          // scaled seconds since the world started
    static double RealtimeSinceStart() { return state().realtime; }  // unscaled seconds since the world started
    static double TimeScale() { return state().scale; }
    static void SetTimeScale(double scale) { state().scale = scale < 0 ? 0 : scale; }
    static double FixedDeltaTime() { return 0.02; }
    static double MaximumDeltaTime() { return 1.0 / 3.0; }
    static long long FrameCount() { return state().frame; }
    static long long FixedStepCount() { return state().fixedSteps; }
    static bool InFixedStep() { return state().inFixed; }  // DeltaTime() is the fixed step while fixed updates run
    static int TargetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }

private:
    friend class World;
    struct State {
        double delta = 0, unscaledDelta = 0, time = 0, realtime = 0, scale = 1, fixedAccumulator = 0;
        long long frame = 0, fixedSteps = 0;
        bool inFixed = false;
        int targetFrameRate = 60;
    };
    static State& state() {
        static Static<State> s(StaticScope::World, "Time");
        return *s;
    }
};

}  // namespace engine
