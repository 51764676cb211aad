#pragma once
// The backend without a window: frames advance by exact steps, so tests and fast-forward runs see the
// same game a player would, frame for frame, as fast as the machine allows.
#include <functional>

namespace engine {

class HeadlessBackend {
public:
    // One frame of dt seconds; dt <= 0 uses the target frame rate.
    static void Step(double dt = 0);
    static void StepFrames(int frames, double dt = 0);
    // Frames of the target frame rate until `seconds` of real time have passed (or a quit is requested).
    // Frames in which nothing is due are passed over (World::PassIdleFrames); the run ends alike.
    static void RunFor(double seconds);
    static double FrameStep();
    // One frame that, while HTTP requests are out, also lasts its length in real time: a network wait
    // then costs a fast-forward run the same game time as a paced one, instead of spinning frames.
    static void StepAlongsideNetwork(double dt = 0);
    // StepAlongsideNetwork until done() holds or realSecondsLimit of real time have passed; returns done().
    static bool StepUntil(const std::function<bool()>& done, double realSecondsLimit);
};

}  // namespace engine
