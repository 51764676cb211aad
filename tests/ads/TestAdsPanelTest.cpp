// The placeholder adverts of test mode as a player meets them in the real game scene: a tap on
// "▶ Unlock" shows the rewarded video over everything, the game stands still behind it, its countdown
// runs in real time, and only a close after the countdown pays.
#include <gtest/gtest.h>

#include "ads/TestAdsPanel.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/PointerDriver.h"
#include "ui/UpgradeGame.h"
#include "windows/UnlockStageByAds.h"

namespace {

using tw::test::PointerDriver;

engine::Vec2 at(const engine::GameObject& object) { return object.Transform().Position().xy(); }

class TestAdsPanels : public tw::test::UpgradeGame {
protected:
    void SetUp() override {
        UpgradeGame::SetUp();
        Info().SetCurrentGameLevel(4);  // stage 1 opens at level 5: its offer is up
        Step();
        ASSERT_TRUE(Shown(Offer()._root));
    }

    static UnlockStageByAds& Offer() {
        return *StageAt(1).gameObject().Find("UnlockStageByAds")->GetComponent<UnlockStageByAds>();
    }
    static TestAdsPanel& RewardPanel() { return *Ads()._rootTestAdsReward->GetComponent<TestAdsPanel>(); }
    static TestAdsPanel& InterPanel() { return *Ads()._rootTestAdsInter->GetComponent<TestAdsPanel>(); }
    static std::string PanelTitle(const TestAdsPanel& panel) {
        return panel.gameObject().Find("Title")->GetComponent<engine::Text>()->GetText();
    }
    static void TapUnlock() { PointerDriver::Tap(at(Offer()._button->gameObject())); }
    static void TapClose(const TestAdsPanel& panel) { PointerDriver::Tap(at(panel._closeButton->gameObject())); }
};

TEST_F(TestAdsPanels, TwoVideosWatchedToTheEndThroughTheUnlockButtonOpenTheStage) {
    for (int video = 1; video <= 2; ++video) {
        TapUnlock();
        ASSERT_TRUE(RewardPanel().IsShowing()) << "video " << video;
        EXPECT_EQ(PanelTitle(RewardPanel()), "Rewarded video");
        EXPECT_EQ(engine::Time::TimeScale(), 0.0) << "the game stands still behind the advert";
        RunFor(5.0);
        EXPECT_TRUE(RewardPanel().CountdownFinished());
        EXPECT_EQ(TextOf(RewardPanel()._countdownText), "Reward earned!");
        TapClose(RewardPanel());
        EXPECT_FALSE(RewardPanel().IsShowing());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0);
        if (video == 1) {
            EXPECT_EQ(TextOf(Offer()._adsCounterText), "1/2");
        }
    }
    EXPECT_TRUE(Info().IsOpenedStage(1));
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::NewStage);
}

TEST_F(TestAdsPanels, AnEarlyCloseGrantsNothingAndTheGameRunsOn) {
    TapUnlock();
    ASSERT_TRUE(RewardPanel().IsShowing());
    const double frozenAt = engine::Time::TimeSinceStart();
    RunFor(2.0);
    EXPECT_EQ(engine::Time::TimeSinceStart(), frozenAt) << "no game time passes behind the advert";
    EXPECT_EQ(TextOf(RewardPanel()._countdownText), "Reward in 3");
    EXPECT_EQ(TextOf(RewardPanel()._hintText), "Closing now gives no reward");
    TapClose(RewardPanel());

    EXPECT_FALSE(RewardPanel().IsShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(TextOf(Offer()._adsCounterText), "0/2");
    RunFor(1.0);
    EXPECT_GT(engine::Time::TimeSinceStart(), frozenAt + 0.9) << "the game runs on";

    // The next video starts its countdown over and pays once, not for the one closed early too.
    TapUnlock();
    ASSERT_TRUE(RewardPanel().IsShowing());
    EXPECT_EQ(TextOf(RewardPanel()._countdownText), "Reward in 5");
    RunFor(5.0);
    TapClose(RewardPanel());
    EXPECT_EQ(TextOf(Offer()._adsCounterText), "1/2");
    EXPECT_FALSE(Info().IsOpenedStage(1));
}

TEST_F(TestAdsPanels, NothingOfTheGameCanBePressedThroughTheAdvert) {
    TapUnlock();
    ASSERT_TRUE(RewardPanel().IsShowing());
    TapUnlock();  // the same spot, now under the advert's backdrop
    RunFor(5.0);
    TapClose(RewardPanel());
    EXPECT_EQ(TextOf(Offer()._adsCounterText), "1/2");
    EXPECT_FALSE(RewardPanel().IsShowing());
}

TEST_F(TestAdsPanels, AnInterstitialClosesAtAnyTimeAndGivesTheTimeScaleBack) {
    int shown = 0;
    Ads().SetCallbackOnceShowInter([&shown] { ++shown; });
    Ads().ShowInter();
    Step();
    ASSERT_TRUE(InterPanel().IsShowing());
    EXPECT_EQ(PanelTitle(InterPanel()), "Interstitial");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0);
    TapClose(InterPanel());
    EXPECT_FALSE(InterPanel().IsShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(shown, 1);
}

TEST_F(TestAdsPanels, TheWindowShadowFadesOutWhileTheGameIsFrozen) {
    // As a reward window does for its video: the window closes and the advert shows in the same frame.
    OpenFactoryWindow();
    RunFor(0.3);
    auto& shadow = *Windows()._shadow;
    ASSERT_EQ(shadow.Alpha(), 1.0f);
    Windows().RequestToHideCurrentWindow();
    Ads().ShowReward();
    RunFor(0.3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0);
    EXPECT_EQ(shadow.Alpha(), 0.0f);
    EXPECT_FALSE(shadow.gameObject().ActiveSelf());
    Ads().CloseTestReward();
}

}  // namespace
