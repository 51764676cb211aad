#include "autoplay/FramesBefore.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace autoplay {

long long FramesBefore(double gameTime) {
    const int rate = engine::Time::TargetFrameRate();
    const double step = rate > 0 ? engine::Time::TimeScale() / rate : 0;
    if (step <= 0) return 0;
    const double frames = std::floor((gameTime - engine::Time::TimeSinceStart()) / step) - 2;
    return frames > 0 ? static_cast<long long>(std::min(frames, 1e15)) : 0;
}

}  // namespace autoplay
