// The frames the bot lets a fast-forward pass end before the time it acts at, on the game clock at
// each speed and on the real-time clock, which runs on while the game stands still; and they are
// not many fewer than there are.
#include <gtest/gtest.h>

#include "autoplay/FramesBefore.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

namespace tw::test {
namespace {

struct FramesBeforeCase {
    double scale;
    double seconds;  // from now to the time the bot acts at
    bool realTime;
};

class FramesBeforeTest : public WorldFixture, public ::testing::WithParamInterface<FramesBeforeCase> {};

TEST_P(FramesBeforeTest, ThePassedFramesEndBeforeTheTimeAndLeaveFewFramesToCompute) {
    const FramesBeforeCase c = GetParam();
    engine::Time::SetTimeScale(c.scale);
    StepFrames(7);
    const auto clock = [&c] {
        return c.realTime ? engine::Time::RealtimeSinceStart() : engine::Time::TimeSinceStart();
    };
    const double at = clock() + c.seconds;
    const long long frames = c.realTime ? autoplay::FramesBeforeRealtime(at) : autoplay::FramesBefore(at);
    StepFrames(static_cast<int>(frames));
    EXPECT_LT(clock(), at) << "passed the frame it acts in";
    const double step = c.realTime ? 1.0 / 60 : c.scale / 60;
    if (step > 0) {
        EXPECT_GE(clock() + 4 * step, at) << "left many frames to compute";
    } else {
        EXPECT_EQ(frames, 0) << "the clock stands still";
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, FramesBeforeTest,
                         ::testing::Values(FramesBeforeCase{1, 0.4, true}, FramesBeforeCase{0, 0.4, true},
                                           FramesBeforeCase{4, 0.4, true}, FramesBeforeCase{1, 20, false},
                                           FramesBeforeCase{4, 20, false}, FramesBeforeCase{0, 20, false},
                                           FramesBeforeCase{1, 0.01, false}));

}  // namespace
}  // namespace tw::test
