#pragma once
// Frame time, sampled once per frame by the world and read by everything in that frame.
namespace engine {

class Time {
public:
    static double DeltaTime();           // scaled seconds of this frame (0 while the time scale is 0)
    static double UnscaledDeltaTime();   // real seconds of this frame, capped at MaximumDeltaTime
    static double TimeSinceStart();      // scaled seconds since the world started
    static double RealtimeSinceStart();  // unscaled seconds since the world started
    static double TimeScale();
    static void SetTimeScale(double scale);
    static double FixedDeltaTime() { return 0.02; }
    static double MaximumDeltaTime() { return 1.0 / 3.0; }
    static long long FrameCount();
    static long long FixedStepCount();
    static bool InFixedStep();  // DeltaTime() is the fixed step while fixed updates run
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

private:
    friend class World;
    struct State {
        double delta = 0, unscaledDelta = 0, time = 0, realtime = 0, scale = 1, fixedAccumulator = 0;
        long long frame = 0, fixedSteps = 0;
        bool inFixed = false;
        int targetFrameRate = 60;
    };
    static State& state();
};

}  // namespace engine
