// The placeholder rewarded video as the player sees it in the window: over the whole game, the bonus
// buttons and the windows alike, with its close button in the top right corner.
#include <gtest/gtest.h>

#include "ads/GameAdsManagerBase.h"
#include "ads/TestAdsPanel.h"
#include "director/GameDirector.h"
#include "sdl/GameWindowFixture.h"
#include "ui/UIWindowSystem.h"

namespace engine::test {
namespace {

class TestAdsOnScreen : public GameWindowFixture {};

bool IsBackdrop(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 50; }

TEST_F(TestAdsOnScreen, TheRewardedVideoCoversTheGameAndTheWindowsUnderIt) {
    Boot();
    if (HasFatalFailure()) return;
    director->UIWindowSystem()->ShowUpgradeFactoryWindow();  // a window under the advert
    auto* ads = director->AdsManager();
    ads->ShowReward();
    Step();
    const Picture picture = Screenshot();
    // The game's top bar, the factory, a stage and the lift: all under the backdrop.
    for (const Vec2 point : {Vec2{540, 1850}, Vec2{900, 1500}, Vec2{200, 200}, Vec2{970, 600}}) {
        const Vec2 at = Canvas::CanvasToScreen(point);
        const Rgb seen = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(IsBackdrop(seen)) << point.x << "," << point.y << ": " << seen;
    }
    const auto& close = ads->_rootTestAdsReward->GetComponent<TestAdsPanel>()->_closeButton->gameObject();
    const Vec2 at = Canvas::CanvasToScreen(close.Transform().Position().xy() + Vec2{-100, 0});
    EXPECT_TRUE(Near(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)), {90, 96, 110}, 12))
        << picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
    ads->CloseTestReward(false);
}

}  // namespace
}  // namespace engine::test
