#pragma once
// The backend without a window: frames advance by exact steps, so tests and fast-forward runs see the
// same game a player would, frame for frame, as fast as the machine allows.
namespace engine {

class HeadlessBackend {
public:
    // One frame of dt seconds; dt <= 0 uses the target frame rate.
    static void Step(double dt = 0);
    static void StepFrames(int frames, double dt = 0);
    // Frames of the target frame rate until `seconds` of real time have passed (or a quit is requested).
    static void RunFor(double seconds);
    static double FrameStep();
};

}  // namespace engine
