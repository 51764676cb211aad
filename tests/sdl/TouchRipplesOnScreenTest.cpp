// The ripple every tap on the game leaves, clicked with the mouse and looked for on the window's pixels:
// a tap brightens the spot it lands on for a moment, however often the player taps and wherever.
#include <string>

#include "engine/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "sdl/Finger.h"
#include "sdl/GameWindowFixture.h"
#include "ui/TouchCirclesManager.h"

namespace engine::test {
namespace {

struct RippleCase {
    const char* name;
    Vec2 spot;  // canvas point
    int taps;
    double secondsApart;
};

class TouchRipplesOnScreenTest : public GameWindowFixture, public ::testing::WithParamInterface<RippleCase> {
protected:
    static void StepSeconds(double seconds) {
        const int frames = static_cast<int>(seconds / HeadlessBackend::FrameStep() + 0.5);
        for (int frame = 0; frame < frames; ++frame) Step();
    }

    // How many pixels of a small square round the spot are clearly brighter in `after` than in `before`.
    static int Brightened(const Picture& before, const Picture& after, Vec2 spot) {
        const PixelRect square = PixelRect::Of(spot.x - 12, spot.y - 12, spot.x + 12, spot.y + 12);
        int count = 0;
        for (int y = square.top; y < square.bottom; ++y) {
            for (int x = square.left; x < square.right; ++x) {
                const Rgb a = before.At(x, y), b = after.At(x, y);
                count += (b.r + b.g + b.b) - (a.r + a.g + a.b) > 40 ? 1 : 0;
            }
        }
        return count;
    }

    Finger finger{Backend()};
};

TEST_P(TouchRipplesOnScreenTest, EveryTapShowsItsRipple) {
    const RippleCase& c = GetParam();
    Boot();
    // The window's first ripple costs its drawing a long frame, which would age it before it is seen.
    finger.Tap({700, 100});
    StepSeconds(TouchCirclesManager::kSecondsShown);
    const PixelRect square = PixelRect::Of(c.spot.x - 12, c.spot.y - 12, c.spot.x + 12, c.spot.y + 12);
    for (int tap = 1; tap <= c.taps; ++tap) {
        const Picture before = Screenshot();
        // The mouse's frames take their length from the real clock; held still, the ripple is seen at
        // its start however slow the machine is.
        Time::SetTimeScale(0);
        finger.Tap(c.spot);
        const Picture after = Screenshot();
        Time::SetTimeScale(1);
        EXPECT_GT(Brightened(before, after, c.spot), square.Area() * 3 / 4) << "no ripple at tap " << tap;
        StepSeconds(c.secondsApart);
    }
}

// A locked stage and the sky stand still, so that only the ripple changes their pixels.
INSTANTIATE_TEST_SUITE_P(Taps, TouchRipplesOnScreenTest,
                         ::testing::Values(RippleCase{"OneSpotSlowly", {300, 650}, 14, 2.4},
                                           RippleCase{"OneSpotQuickly", {300, 650}, 8, 0.4},
                                           RippleCase{"OnTheSky", {100, 1500}, 6, 1.0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::test
