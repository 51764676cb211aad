#include "engine/headless/HeadlessBackend.h"

#include "engine/Application.h"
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
    const double end = Time::RealtimeSinceStart() + seconds - 1e-9;
    while (Time::RealtimeSinceStart() < end && !Application::IsQuitRequested()) Step();
}

}  // namespace engine
