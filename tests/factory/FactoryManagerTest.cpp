/*
 * Checks level-ups, the top bar and the prestige multiplier label on a freshly built factory. The
 * level and any earlier resets are set in GameInfo before BuildFactory, so the manager wakes up
 * with them in place. Money then goes in through the manager, and the outcome is read back from
 * GameInfo, the window queue and the labels. None of these tests steps a frame, so every value
 * must be right as soon as the call returns.
 */
#include <algorithm>
#include <string>

#include "factory/FactoryFixture.h"
#include "factory/FactoryManager.h"
#include "support/ABTestValues.h"
#include "ui/UIWindowSystem.h"

namespace tw::test {
namespace {

struct LevelUpCase {
    int gameLevel;  // before the level-up
    double earned;  // money earned since the last level-up
    int levelAfter;
    int stagesAfter;  // one stage is open at the start
    bool windowQueued;
};

class FactoryManagerTest : public FactoryFixture, public ::testing::WithParamInterface<LevelUpCase> {};

// With one stage open the threshold is 5 x 1, so reaching level 5 opens the second stage and
// reaching level 4 opens none.
TEST_P(FactoryManagerTest, LevelUpTakesTheNextLevelAndOpensAStageAtFiveTimesTheOpenStages) {
    const LevelUpCase c = GetParam();
    auto& info = GDAnts::Data().GameInfo;
    info.SetCurrentGameLevel(c.gameLevel);
    BuildFactory();
    auto* manager = director->FactoryManager();
    manager->AddMoney(c.earned);
    int levelUps = 0;
    manager->OnGameLevelUP += [&] { ++levelUps; };

    // The call itself checks the price: with 9,999 of the 10,000 needed, the level, the stages,
    // the event count and the window queue must all stay as they were.
    manager->MakeGameLevelUp();

    EXPECT_EQ(info.CurrentGameLevel(), c.levelAfter);
    EXPECT_EQ(static_cast<int>(info.GetStageLevels().size()), c.stagesAfter);
    EXPECT_EQ(levelUps, c.levelAfter - c.gameLevel);
    const auto& queue = director->UIWindowSystem()->Queue();
    EXPECT_EQ(std::find(queue.begin(), queue.end(), WindowId::BonusLevelUp) != queue.end(), c.windowQueued);
    // The total at the level-up becomes the mark from which progress to the next level is counted.
    if (c.windowQueued) {
        EXPECT_DOUBLE_EQ(info.AllMoneyForLastLevelUp(), info.AllMoney());
    }
}

// Level 4 needs 6,400 and level 5 needs 10,000.
INSTANTIATE_TEST_SUITE_P(Levels, FactoryManagerTest,
                         ::testing::Values(LevelUpCase{3, 6400, 4, 1, true}, LevelUpCase{4, 10000, 5, 2, true},
                                           LevelUpCase{4, 9999, 4, 1, false}));

TEST_F(FactoryManagerTest, TheTopBarShowsMoneyAndLevelProgress) {
    BuildFactory();
    auto* manager = director->FactoryManager();
    // The label reads $230 because the game starts with 30, which doesn't count towards the level:
    // exactly 200 more fills the bar.
    manager->AddMoney(200);  // half of the 400 that level 1 needs
    EXPECT_EQ(manager->_currentMoney->GetText(), "$230");
    EXPECT_EQ(manager->_currentLevel->GetText(), "Level 1");
    EXPECT_FALSE(manager->_levelUpButton->ActiveSelf());
    const float full = manager->_fillingOfLevelProugress->Transform().sizeDelta.x * 2;
    manager->AddMoney(200);
    EXPECT_TRUE(manager->_levelUpButton->ActiveSelf());
    EXPECT_FLOAT_EQ(manager->_fillingOfLevelProugress->Transform().sizeDelta.x, full);
}

struct MultiplierCase {
    const char* name;
    bool prestige;
    int resets;
    bool shown;
    const char* text;
};

class MultiplierLabelTest : public FactoryFixture, public ::testing::WithParamInterface<MultiplierCase> {
protected:
    // The parameters set by a test outlive it, so they are reset here, even after a failed
    // assertion.
    ~MultiplierLabelTest() override { ResetABParameters(); }
};

TEST_P(MultiplierLabelTest, TheMultiplierShowsWheneverPrestigeIsOn) {
    const MultiplierCase& c = GetParam();
    SetABParameter(&ABTestParameters::PrestigeSystem, c.prestige);
    SetABParameter(&ABTestParameters::PrestigeSystemType, 1);
    auto& info = GDAnts::Data().GameInfo;
    // Resets made before the build test the label's first text; the one made further down tests
    // its live update.
    for (int reset = 0; reset < c.resets; ++reset) info.Prestige_incStepOfStage(0);
    BuildFactory();
    const auto& label = *director->FactoryManager()->_moneyMulipierText;
    EXPECT_EQ(label.gameObject().ActiveInHierarchy(), c.shown);
    if (c.shown) {
        EXPECT_EQ(label.GetText(), c.text);
    }
    // A reset while playing updates it at once.
    info.Prestige_incStepOfStage(0);
    EXPECT_EQ(label.gameObject().ActiveInHierarchy(), c.shown);
    if (c.shown) {
        // Each reset adds 0.02, so the third one gives 1 + 3 x 0.02 = 1.06.
        EXPECT_EQ(label.GetText(), c.resets == 0 ? "x1.02" : "x1.06");
    }
}

INSTANTIATE_TEST_SUITE_P(Prestige, MultiplierLabelTest,
                         ::testing::Values(MultiplierCase{"Off", false, 2, false, ""},
                                           MultiplierCase{"OnBeforeAnyReset", true, 0, true, "x1.00"},
                                           MultiplierCase{"OnAfterTwoResets", true, 2, true, "x1.04"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tw::test
