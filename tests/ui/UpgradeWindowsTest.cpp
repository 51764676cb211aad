/*
 * Checks the contents and purchases of the stage and factory upgrade windows against the balance
 * in a booted game. Tests set level and money in the game data, open a window, and compare its
 * texts, blockers and roots. Purchases call the click handlers directly, so the handlers' own
 * guards are tested even where a blocker would stop a tap. Windows are closed between rounds,
 * because a request for a window that is already showing opens nothing new.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factory/Factory.h"
#include "ui/ButtonUpgrade.h"
#include "ui/UpgradeGame.h"

namespace {

using tw::test::UpgradeGame;

// What one cell shows: the value now, the value at the next level, and whether the cell presents
// it as an upgrade.
struct CellTexts {
    std::string current, next;
    bool changes;
};

template <typename Cell>
CellTexts textsOf(const Cell& cell) {
    // The current value is written in two places, one text for each look of the cell, and both
    // must agree.
    EXPECT_EQ(cell._valueCurrent1->GetText(), cell._valueCurrent2->GetText());
    // Exactly one of the two roots may be active, so reading the upgrade root alone is enough to
    // tell the look.
    EXPECT_NE(cell._rootUpgrade->ActiveSelf(), cell._rootPass->ActiveSelf());
    return {cell._valueCurrent1->GetText(), cell._valueNext->GetText(), cell._rootUpgrade->ActiveSelf()};
}

void expectCells(const std::vector<CellTexts>& shown, const std::vector<CellTexts>& expected, int level) {
    // A failed assert leaves this helper before the loop, which would otherwise index past the end
    // of the shorter list.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].current, expected[i].current) << "level " << level << ", cell " << i;
        EXPECT_EQ(shown[i].next, expected[i].next) << "level " << level << ", cell " << i;
        EXPECT_EQ(shown[i].changes, expected[i].changes) << "level " << level << ", cell " << i;
    }
}

TEST_F(UpgradeGame, StageCellsShowTheValuesNowAndAtTheNextLevel) {
    // Stage 0 with the tuned balance; cells in the order ants, ant speed, subject value, box capacity.
    // Values below a thousand are rounded half to even.
    struct Row {
        int level;
        std::vector<CellTexts> cells;
    };
    // A cell is marked as changing only when the next level alters its value. At level 2 the ants
    // stay at 2 and the box capacity goes from 2 to 3, so the first flag is false and the last
    // true. Level 29 is the last one with a next level to show.
    const Row rows[] = {
        {0, {{"1", "2", true}, {"100%", "102%", true}, {"$10", "$12", true}, {"1", "1", false}}},
        {2, {{"2", "2", false}, {"104%", "106%", true}, {"$15", "$18", true}, {"2", "3", true}}},
        {10, {{"5", "6", true}, {"126%", "129%", true}, {"$35", "$38", true}, {"10", "11", true}}},
        {29, {{"14", "15", true}, {"252%", "266%", true}, {"$82", "$85", true}, {"29", "30", true}}},
    };
    for (const Row& row : rows) {
        // The level is set before the window opens, so the cells are filled from it.
        Info().SetLevel(0, row.level);
        OpenStageWindow(0);
        std::vector<CellTexts> shown;
        for (const auto& cell : StageWindow()._cells) shown.push_back(textsOf(*cell));
        expectCells(shown, row.cells, row.level);
        // Stored levels start at 0 and shown ones at 1, so level 29 reads as "Level 30".
        EXPECT_EQ(TextOf(StageWindow()._level), "Level " + std::to_string(row.level + 1));
        Windows().RequestToHideCurrentWindow();
    }
}

TEST_F(UpgradeGame, FactoryCellsShowTheValuesNowAndAtTheNextLevel) {
    // Cells in the order trucks, truck speed, truck capacity; the lift's cell is left to the balance's tests.
    struct Row {
        int level;
        std::vector<CellTexts> cells;
    };
    // Truck speed gains two points a level in these rows: 100 + 2 * 9 = 118 at level 9, with 120
    // next. The second truck comes with level 20, so only the last row marks the trucks as
    // changing.
    const Row rows[] = {
        {0, {{"1", "1", false}, {"100%", "102%", true}, {"3", "3", false}}},
        {9, {{"1", "1", false}, {"118%", "120%", true}, {"3", "4", true}}},
        {19, {{"1", "2", true}, {"138%", "140%", true}, {"4", "5", true}}},
    };
    for (const Row& row : rows) {
        Info().SetCurrentFactoryLevel(row.level);
        OpenFactoryWindow();
        std::vector<CellTexts> shown;
        // Only the first three cells are read, as the table has no expectation for the one after
        // them.
        for (std::size_t i = 0; i < 3; ++i) shown.push_back(textsOf(*FactoryWindow()._cells[i]));
        expectCells(shown, row.cells, row.level);
        EXPECT_EQ(TextOf(FactoryWindow()._level), "Level " + std::to_string(row.level + 1));
        Windows().RequestToHideCurrentWindow();
    }
}

TEST_F(UpgradeGame, StageTitleNamesTheStageAndItsSubject) {
    OpenStageWindow(0);
    EXPECT_EQ(TextOf(StageWindow()._stageTitle), "Stage 1 : " + StageAt(0).StageBox().StageData.NameSubject);
}

TEST_F(UpgradeGame, PurchasesPayThePriceAndNeverTakeTheMoneyBelowZero) {
    // Money exactly the price: affordable, the blocker is off and the purchase leaves nothing.
    const double stagePrice = GameBalance().GetPriceUpgradeStage(0);
    Info().SetCurrentMoney(stagePrice);
    OpenStageWindow(0);
    EXPECT_FALSE(Shown(StageWindow()._blockOfButton));
    // The handler is called directly, without a tap. It must take the whole price and bring the
    // blocker back, since nothing is left for the next level.
    StageWindow().OnClickUpgrade();
    EXPECT_EQ(Info().GetLevel(0), 1);
    EXPECT_EQ(Info().CurrentMoney(), 0);
    EXPECT_TRUE(Shown(StageWindow()._blockOfButton));
    // A purchase the money does not cover does nothing, even when reached past the blocker.
    Info().SetCurrentMoney(GameBalance().GetPriceUpgradeStage(0) - 1);
    // The price was asked for again because it follows the stage's level. One unit less than the
    // new price must change neither level nor money.
    StageWindow().OnClickUpgrade();
    EXPECT_EQ(Info().GetLevel(0), 1);
    EXPECT_EQ(Info().CurrentMoney(), GameBalance().GetPriceUpgradeStage(0) - 1);
    Windows().RequestToHideCurrentWindow();

    const double factoryPrice = GameBalance().GetPriceUpgradeOfFactory(1);
    // The extra 5 shows that exactly the price is taken, and it is too little for the second click
    // below.
    Info().SetCurrentMoney(factoryPrice + 5);
    OpenFactoryWindow();
    EXPECT_FALSE(Shown(FactoryWindow()._blockButtonUpgrade));
    FactoryWindow().OnClickUpgrade();
    EXPECT_EQ(Info().CurrentFactoryLevel(), 1);
    EXPECT_EQ(Info().CurrentMoney(), 5);
    EXPECT_TRUE(Shown(FactoryWindow()._psStars));
    // Repeats the click with only 5 left, so the level has to stay at 1.
    FactoryWindow().OnClickUpgrade();
    EXPECT_EQ(Info().CurrentFactoryLevel(), 1);
    EXPECT_EQ(Info().CurrentMoney(), 5);
    EXPECT_TRUE(Shown(FactoryWindow()._blockButtonUpgrade));
}

TEST_F(UpgradeGame, TheBlockerFollowsTheMoneyWhileTheWindowShows) {
    Info().SetCurrentMoney(0);
    OpenStageWindow(0);
    // This request must not replace the stage window, whose blocker is checked next.
    OpenFactoryWindow();  // queued behind the stage window
    EXPECT_TRUE(Shown(StageWindow()._blockOfButton));
    // No frame runs between this and the check, so the blocker has to react to the money change
    // itself. The amount is exactly the price, which is already enough.
    Info().AddMoney(GameBalance().GetPriceUpgradeStage(0));
    EXPECT_FALSE(Shown(StageWindow()._blockOfButton));
    EXPECT_EQ(TextOf(StageWindow()._priceUpgrade), "$40");
}

// Buying level 30 from 29 ends the stage's upgrades. With prestige the window closes itself, and
// without it the window stays open, blocked and marked MAX.
TEST_F(UpgradeGame, TheLastStageLevelClosesTheWindowOnlyWithPrestige) {
    for (bool prestige : {true, false}) {
        // Overrides the value from SetUp for this round; TearDown resets it afterwards.
        tw::test::SetABParameter(&ABTestParameters::PrestigeSystem, prestige);
        Info().SetLevel(0, 29);
        // The price is read after the level is set, so it is the price of the last level and the
        // purchase succeeds.
        Info().SetCurrentMoney(GameBalance().GetPriceUpgradeStage(0));
        OpenStageWindow(0);
        StageWindow().OnClickUpgrade();
        EXPECT_EQ(Info().GetLevel(0), 30);
        // The text is updated even in the round where the window closes.
        EXPECT_EQ(TextOf(StageWindow()._level), "Level MAX");
        if (prestige) {
            EXPECT_EQ(Windows().CurrentWindow(), WindowId::None);
        } else {
            EXPECT_EQ(Windows().CurrentWindow(), WindowId::UpgradeStage);
            EXPECT_EQ(TextOf(StageWindow()._priceUpgrade), "MAX");
            EXPECT_TRUE(Shown(StageWindow()._blockOfButton));
            EXPECT_FALSE(Shown(StageWindow()._prestige_root));
            Windows().RequestToHideCurrentWindow();
        }
    }
}

TEST_F(UpgradeGame, TheLastFactoryLevelShowsMax) {
    // Money is made plentiful so that only the top level can be the reason for the blocker and the
    // refused purchase.
    Info().SetCurrentMoney(1e30);
    Info().SetCurrentFactoryLevel(100);
    OpenFactoryWindow();
    EXPECT_EQ(TextOf(FactoryWindow()._priceUpgrade), "MAX");
    // Unlike the stage window, which reads "Level MAX", this one keeps the number and shows 100 +
    // 1; only the price turns to MAX.
    EXPECT_EQ(TextOf(FactoryWindow()._level), "Level 101");
    EXPECT_TRUE(Shown(FactoryWindow()._blockButtonUpgrade));
    FactoryWindow().OnClickUpgrade();
    EXPECT_EQ(Info().CurrentFactoryLevel(), 100);
    EXPECT_EQ(Info().CurrentMoney(), 1e30);
}

TEST_F(UpgradeGame, ThePrestigeResetIsPaidByARewardedVideo) {
    // Level 30 is the stage's top level, where the window offers the prestige reset.
    Info().SetLevel(0, 30);
    OpenStageWindow(0);
    auto& window = StageWindow();
    ASSERT_TRUE(Shown(window._prestige_root));
    EXPECT_TRUE(Shown(window._iconOfBox));
    EXPECT_FALSE(Shown(window._prestige_blockResetButton));
    // The reset blocker follows the video's readiness at once.
    Ads().TurnDebugReadingAds();
    EXPECT_TRUE(Shown(window._prestige_blockResetButton));
    // With no video ready, a click that gets past the blocker must not start the test advert.
    window.OnClickPrestigeReset();
    EXPECT_FALSE(Ads()._rootTestAdsReward->ActiveSelf());
    // The same call switches the readiness back on, and the blocker has to go away without a frame
    // in between.
    Ads().TurnDebugReadingAds();
    EXPECT_FALSE(Shown(window._prestige_blockResetButton));

    window.OnClickPrestigeReset();
    EXPECT_TRUE(Ads()._rootTestAdsReward->ActiveSelf());
    EXPECT_EQ(Info().GetLevel(0), 30);  // nothing before the reward
    // Closing the test advert delivers the reward, and only then is the stage reset: level 30
    // falls to 0 and the prestige step rises from 0 to 1.
    Ads().CloseTestReward();
    EXPECT_EQ(Info().GetLevel(0), 0);
    EXPECT_EQ(Info().Prestige_getStepOfStage(0), 1);
    EXPECT_TRUE(Logged("AnalyticManager>> send EVENT: ad_show_prestige"));
    // At level 0 the offer and the ordinary box icon give way to the prestige icon, while the
    // window stays open.
    EXPECT_FALSE(Shown(window._prestige_root));
    EXPECT_FALSE(Shown(window._iconOfBox));
    EXPECT_TRUE(window._prestige_iconOnWindow->gameObject().ActiveInHierarchy());
    EXPECT_EQ(TextOf(window._level), "Level 1");

    // Below the top level the reset does nothing.
    window.OnClickPrestigeReset();
    EXPECT_FALSE(Ads()._rootTestAdsReward->ActiveSelf());
}

TEST_F(UpgradeGame, TheNinthPrestigeStepEndsTheOffer) {
    // The steps are counted up directly, without playing nine videos, to reach the limit.
    for (int step = 0; step < 9; ++step) Info().Prestige_incStepOfStage(0);
    Info().SetLevel(0, 30);
    OpenStageWindow(0);
    EXPECT_FALSE(Shown(StageWindow()._prestige_root));
    EXPECT_EQ(TextOf(StageWindow()._priceUpgrade), "MAX");
    EXPECT_TRUE(Shown(StageWindow()._blockOfButton));
    // The offer is hidden but the handler can still be called, and it must not raise the step to
    // 10.
    StageWindow().OnClickPrestigeReset();
    EXPECT_EQ(Info().Prestige_getStepOfStage(0), 9);
    // The button on the stage itself also has to show that no upgrade is left.
    EXPECT_TRUE(StageAt(0)._buttonUpgrade->_rootMax->ActiveSelf());
}

TEST_F(UpgradeGame, TheFactoryButtonLookFollowsMoneyAndLevel) {
    auto* factory = engine::World::Get().FindObjectOfType<Factory>();
    ASSERT_NE(factory, nullptr);
    auto& button = *factory->_buttonUpgrade;
    Info().SetCurrentMoney(0);
    // The checks follow the data changes with no frame in between, so the button must update as
    // soon as money or level is set.
    EXPECT_TRUE(button._rootShow->ActiveSelf());
    Info().SetCurrentMoney(GameBalance().GetPriceUpgradeOfFactory(1));
    EXPECT_TRUE(button._rootMegaShow->ActiveSelf());
    // The money still equals the first price here, so this also shows that the top level takes
    // precedence over being able to pay.
    Info().SetCurrentFactoryLevel(100);
    EXPECT_TRUE(button._rootMax->ActiveSelf());
    EXPECT_FALSE(button._rootShow->ActiveSelf());
    EXPECT_FALSE(button._rootMegaShow->ActiveSelf());
}

}  // namespace
