/*
 * Drives the world without a window. Every way of running ends in Step, which settles the frame
 * length and hands it to World::Frame; the others decide how many frames to run and whether a
 * frame is also stretched to real time.
 */
#include "engine/headless/HeadlessBackend.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

double HeadlessBackend::FrameStep() {
    const int rate = Time::TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 1.0 / 60.0;
}

void HeadlessBackend::Step(double dt) { World::Get().Frame(dt > 0 ? dt : FrameStep()); }

void HeadlessBackend::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void HeadlessBackend::RunFor(double seconds) {
    // The 1e-9 keeps a rounding error just short of the end from costing an extra frame.
    const double end = Time::RealtimeSinceStart() + seconds - 1e-9;
    while (Time::RealtimeSinceStart() < end && !Application::IsQuitRequested()) {
        // One frame short of the end, so that the last frame is still computed where stepping ends.
        const auto left = static_cast<long long>((end - Time::RealtimeSinceStart()) / FrameStep()) - 1;
        World::Get().PassIdleFrames(FrameStep(), left);
        Step();
    }
}

void HeadlessBackend::StepAlongsideNetwork(double dt) {
    const double step = dt > 0 ? dt : FrameStep();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(step);
    // Read before the step, so a frame whose request finishes during it still lasts its full
    // length; the frame's own work counts towards that length.
    const bool waiting = Http::InFlight() > 0;
    Step(step);
    if (waiting) std::this_thread::sleep_until(end);
}

bool HeadlessBackend::StepUntil(const std::function<bool()>& done, double realSecondsLimit) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSecondsLimit);
    while (!done() && std::chrono::steady_clock::now() < limit) StepAlongsideNetwork();
    return done();
}

}  // namespace engine
