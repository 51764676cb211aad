#pragma once
// The frames a timer can leave to a fast-forward.

namespace engine {

// How many coming frames a timer that adds `step` to `elapsed` each frame stays at or under `limit`, looking
// at most `cap` frames ahead: the same additions the timer makes, so a fast-forward passes exactly the frames
// before it runs out.
inline long long FramesWhileAtMost(double elapsed, double limit, double step, long long cap) {
    long long frames = 0;
    for (; frames < cap && elapsed <= limit; ++frames) elapsed += step;
    return frames;
}

}  // namespace engine
