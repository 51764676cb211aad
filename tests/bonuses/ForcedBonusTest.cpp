// The forced A/B path: tapping the golden ant or the magic anthill takes the bonus without its window,
// through the video when one is ready and the normal reward otherwise. Only a window the bonus itself
// showed may be closed by it.
#include <gtest/gtest.h>

#include "balance/TimeScaleManager.h"
#include "bonuses/BonusGame.h"
#include "bonuses/UIGoldenAnt.h"
#include "bonuses/UIMagicAnthillButton.h"

namespace tw::test {
namespace {

class ForcedBonusTest : public BonusGame {
protected:
    void SetUp() override {
        params.ForcedRVOnBonus = true;
        params.GoldenAntBonusStartDelayInSecond = 5;
        params.GoldenAntBonusShowTimeInSecond = 10;
        params.SpeedBoostBonusStartDelayInSecond = 2;
        Info().SetCurrentGameLevel(1);  // the golden ant pays 320, or 640 for the video
        Boot(/*keepProduction=*/true);
        ant = engine::World::Get().FindObjectOfType<UIGoldenAnt>(true);
        magic = Find<UIMagicAnthillButton>("MagicAnthillButton");
        ASSERT_TRUE(ant && magic);
    }

    // The ant shows 5 s after the start and is half way across 5 s later.
    void TapTheAntHalfWayAcross(double wait = 10) {
        Run(wait);
        ASSERT_TRUE(ant->IsShown());
        Tap(*ant->_target);
        ASSERT_FALSE(ant->IsShown());
    }

    UIGoldenAnt* ant = nullptr;
    UIMagicAnthillButton* magic = nullptr;
};

TEST_F(ForcedBonusTest, TheGoldenAntWithAReadyVideoPlaysItAndConfirmsThePayWithTheGotMoneyWindow) {
    const double all = Info().AllMoney();
    TapTheAntHalfWayAcross();
    EXPECT_TRUE(VideoShown());
    EXPECT_EQ(windows->CurrentWindow(), WindowId::None) << "no reward window on the forced path";
    FinishVideo();
    Run(1);
    EXPECT_DOUBLE_EQ(Info().AllMoney() - all, 640);
    EXPECT_EQ(windows->CurrentWindow(), WindowId::GotMoney);
    EXPECT_DOUBLE_EQ(windows->GotMoneyAmount(), 640);
}

TEST_F(ForcedBonusTest, TheGoldenAntWithoutAVideoPaysTheNormalRewardAndItsGotMoneyWindowStaysOpen) {
    Run(6);
    ASSERT_TRUE(ant->IsShown());
    ToggleReady();
    const double all = Info().AllMoney();
    TapTheAntHalfWayAcross(4);
    EXPECT_FALSE(VideoShown());
    EXPECT_DOUBLE_EQ(Info().AllMoney() - all, 320);
    Run(1);
    EXPECT_EQ(windows->CurrentWindow(), WindowId::GotMoney) << "the window the grant opened is not closed by it";
}

TEST_F(ForcedBonusTest, TheMagicAnthillWithoutAVideoBoostsAtOnceAndOpensNoWindow) {
    Run(2.5);
    ASSERT_TRUE(magic->IsRunButton());
    ToggleReady();
    Tap(magic->_button->gameObject());
    EXPECT_FALSE(magic->IsRunButton());
    EXPECT_FLOAT_EQ(director->TimeScaleManager()->XSpeed(), 1.7f);
    EXPECT_EQ(windows->CurrentWindow(), WindowId::None);
}

TEST_F(ForcedBonusTest, ABonusTakenWithoutItsWindowLeavesTheWindowThePlayerHasOpen) {
    windows->ShowUpgradeFactoryWindow();
    Step();
    ASSERT_EQ(windows->CurrentWindow(), WindowId::UpgradeFactory);
    Window(WindowId::BonusMagicAnthill)->OnClickNormal();
    EXPECT_FLOAT_EQ(director->TimeScaleManager()->XSpeed(), 1.7f);
    EXPECT_EQ(windows->CurrentWindow(), WindowId::UpgradeFactory);
    Window(WindowId::BonusGoldenAnt)->OnClickRewarded();
    FinishVideo();
    Step();
    EXPECT_EQ(windows->CurrentWindow(), WindowId::UpgradeFactory);
    EXPECT_TRUE(Queued(WindowId::GotMoney));
}

}  // namespace
}  // namespace tw::test
