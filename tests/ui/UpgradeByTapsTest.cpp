/*
 * Buys upgrades the way a player does, with taps at the screen positions of the buttons, and then
 * checks the result in the save file. A tap on a stage or factory button opens its window and a
 * tap inside the window buys a level. Shutting the world down writes the data, which is read back
 * as JSON. A second test checks that the blocker over a button catches the tap when the money is
 * short.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "factory/Factory.h"
#include "support/PointerDriver.h"
#include "ui/ButtonUpgrade.h"
#include "ui/UpgradeGame.h"

namespace {

using tw::test::PointerDriver;

engine::Vec2 at(const engine::GameObject& object) { return object.Transform().Position().xy(); }

class UpgradeByTaps : public tw::test::UpgradeGame {};

TEST_F(UpgradeByTaps, BoughtLevelsAndTheRestOfTheMoneyAreSavedOnQuit) {
    Info().SetCurrentMoney(10'000);
    // Two stage purchases cost 120 in total, which the saved money must reflect.
    const double stagePrices = 40 + 80;  // stage 0 from level 0 to 1 and from 1 to 2
    // The argument is the level being bought, so 1 is the price of going from level 0 to 1.
    const double factoryPrice = GameBalance().GetPriceUpgradeOfFactory(1);
    StepFrames(2);

    PointerDriver::Tap(at(StageAt(0)._buttonUpgrade->gameObject()));
    ASSERT_EQ(Windows().CurrentWindow(), WindowId::UpgradeStage);
    const auto& buy = StageWindow()._buttonUpgrade->gameObject();
    PointerDriver::Tap(at(buy));
    PointerDriver::Tap(at(buy));
    // The window counts levels from one, so the stored level 2 reads as 3.
    EXPECT_EQ(TextOf(StageWindow()._level), "Level 3");
    PointerDriver::Tap(at(*StageWindow()._stageTitle->gameObject().Parent()->Parent()->Find("Close")));
    ASSERT_EQ(Windows().CurrentWindow(), WindowId::None);
    RunFor(0.3);  // the shadow takes the taps until it has faded out

    auto* factory = engine::World::Get().FindObjectOfType<Factory>();
    PointerDriver::Tap(at(factory->_buttonUpgrade->gameObject()));
    ASSERT_EQ(Windows().CurrentWindow(), WindowId::UpgradeFactory);
    PointerDriver::Tap(at(FactoryWindow()._buttonUpgrade->gameObject()));
    EXPECT_EQ(Info().CurrentFactoryLevel(), 1);

    // The shutdown has to come before the file is opened, because it is what saves the purchases.
    engine::World::Get().Shutdown();
    std::ifstream file(dataFolder / "GDAnts");
    const auto saved = nlohmann::json::parse(file);
    EXPECT_EQ(saved["GameInfo"]["_stageLevel"][0], 2);
    EXPECT_EQ(saved["GameInfo"]["_currentFactoryLevel"], 1);
    EXPECT_DOUBLE_EQ(saved["GameInfo"]["_currentMoney"].get<double>(), 10'000 - stagePrices - factoryPrice);
}

TEST_F(UpgradeByTaps, TheBlockerTakesTheTapMeantForAnUnaffordableUpgrade) {
    // Ten is below the first stage price of 40, so the window opens with its blocker on.
    Info().SetCurrentMoney(10);
    StepFrames(2);
    PointerDriver::Tap(at(StageAt(0)._buttonUpgrade->gameObject()));
    ASSERT_EQ(Windows().CurrentWindow(), WindowId::UpgradeStage);
    ASSERT_TRUE(Shown(StageWindow()._blockOfButton));
    // The tap aims at the button's own position, but the blocker lies over it and receives the
    // tap, so neither level nor money may change.
    PointerDriver::Tap(at(StageWindow()._buttonUpgrade->gameObject()));
    EXPECT_EQ(Info().GetLevel(0), 0);
    EXPECT_EQ(Info().CurrentMoney(), 10);
}

}  // namespace
