/*
 * Turns the time left on the game clock or the real clock into a count of whole frames; only the
 * game clock's step is stretched by the time scale.
 */
#include "autoplay/FramesBefore.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace autoplay {
namespace {

long long framesOf(double seconds, double step) {
    if (step <= 0) return 0;
    // With a step of 0.25, 1 second left gives 4 - 2 = 2 frames.
    const double frames = std::floor(seconds / step) - 2;
    return frames > 0 ? static_cast<long long>(std::min(frames, 1e15)) : 0;
}

double frameStep() {
    const int rate = engine::Time::TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 0;
}

}  // namespace

long long FramesBefore(double gameTime) {
    return framesOf(gameTime - engine::Time::TimeSinceStart(), engine::Time::TimeScale() * frameStep());
}

long long FramesBeforeRealtime(double realTime) {
    return framesOf(realTime - engine::Time::RealtimeSinceStart(), frameStep());
}

}  // namespace autoplay
