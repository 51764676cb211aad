// The small console's cheats and its full reset.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "debug/DebugToolsGame.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Settings.h"

namespace tw::test {
namespace {

// Each test gets a freshly booted scene with the tools requested by the base class, so a tool can
// be looked up right away.
class MyConsoleTest : public DebugToolsGame {
protected:
    void SetUp() override {
        BootIntoGame();
        Step();
    }
    static MyConsole& Console() { return Tool<MyConsole>(); }
};

TEST_F(MyConsoleTest, StartsHiddenAndShowsOnAsk) {
    EXPECT_FALSE(Console().IsShown());
    Console().ToShow();
    EXPECT_TRUE(Console().IsShown());
    Console().ToHide();
    EXPECT_FALSE(Console().IsShown());
}

TEST_F(MyConsoleTest, AddMoneyRaisesBothAmountsEachWithItsNotification) {
    int notifications = 0;
    // The handler refers to a local counter, so it is unsubscribed below before that counter goes
    // out of scope.
    const auto id = Info().OnUpdateMoney.Subscribe([&] { ++notifications; });
    const double current = Info().CurrentMoney(), all = Info().AllMoney();
    Console().ToAddMoney(3);
    Info().OnUpdateMoney.Unsubscribe(id);
    EXPECT_DOUBLE_EQ(Info().CurrentMoney(), current + 1000);
    EXPECT_DOUBLE_EQ(Info().AllMoney(), all + 1000);
    // One notification for the money to spend and one for the total.
    EXPECT_EQ(notifications, 2);
}

TEST_F(MyConsoleTest, GameLevelGoesUpByTheAskedLevels) {
    Console().ToUpGameLevel(3);
    Console().ToUpGameLevel(10);
    // The calls add up from level 0: 3 + 10 = 13. Setting the level instead would give 10.
    EXPECT_EQ(Info().CurrentGameLevel(), 13);
}

TEST_F(MyConsoleTest, UnlockingStopsAtTheEndOfTheColumn) {
    // Keeps the test meaningful: the column has to be shorter than kUnlockAllCalls for the check
    // that unlocking stops at its end.
    ASSERT_LT(StageCount(), MyConsole::kUnlockAllCalls);
    Console().ToUnlockStage();
    EXPECT_EQ(OpenStages(), 2);
    Console().ToUnlockAllStages();
    EXPECT_EQ(OpenStages(), StageCount());
    // One more unlock on a full column must leave the count as it is.
    Console().ToUnlockStage();
    EXPECT_EQ(OpenStages(), StageCount());
}

TEST_F(MyConsoleTest, ResetGameDataClearsTheSaveAndTheSettingsAndQuits) {
    Info().AddMoney(5000);
    Info().SetCurrentGameLevel(4);
    // Puts the rich save on disk first, so that the reset has an old file to replace and not just
    // values in memory.
    GDAnts::Save();
    engine::Settings::SetInt("plexa_gdpr_agreement", 1);
    engine::Settings::SetString("anything", "kept");
    engine::Settings::Save();

    Console().ToResetGameData();

    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_DOUBLE_EQ(Info().CurrentMoney(), 30);
    // Drops the settings held in memory, so the two lookups below answer from what was stored.
    engine::Settings::Unload();
    EXPECT_FALSE(engine::Settings::HasKey("plexa_gdpr_agreement"));
    EXPECT_FALSE(engine::Settings::HasKey("anything"));
    // The memory is replaced and then changed by 1, so the 30 and level 0 below have to come from
    // the loaded file.
    GDAnts::SetData(GDContainer{});
    Info().AddMoney(1);
    GDAnts::Load();  // what the next start finds
    EXPECT_DOUBLE_EQ(Info().CurrentMoney(), 30);
    EXPECT_EQ(Info().CurrentGameLevel(), 0);
}

}  // namespace
}  // namespace tw::test
