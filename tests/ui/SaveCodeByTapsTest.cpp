// The settings panel's save code rows, tapped in the real game scene.
#include <gtest/gtest.h>

#include "core/GDAnts.h"
#include "engine/Clipboard.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "support/PointerDriver.h"
#include "ui/UISettings.h"

namespace {

using tw::test::PointerDriver;

engine::Vec2 at(const engine::GameObject& object) { return object.Transform().Position().xy(); }

// Every test starts in the game scene with the settings panel already open, because the rows are
// reached by tapping their positions on screen.
class SaveCodeByTaps : public tw::test::GameFixture {
protected:
    void SetUp() override {
        BootIntoGame();
        settings = engine::World::Get().FindObjectOfType<UISettings>();
        ASSERT_NE(settings, nullptr);
        PointerDriver::Tap(at(settings->gameObject()));
        RunFor(0.3);  // the panel slides open
    }
    static AntsGameInfo& Info() { return GDAnts::Data().GameInfo; }
    engine::GameObject& Row(const char* name) const {
        return *settings->_settingsContainer->gameObject().Find("SaveCodeRows")->Find(name);
    }
    bool AskingShown() const { return settings->_pasteWindow->ActiveInHierarchy(); }

    UISettings* settings = nullptr;
};

TEST_F(SaveCodeByTaps, ACopiedGamePastedBackIsPlayedAfterTheWindowShowsItsLevelAndMoney) {
    Info().SetCurrentGameLevel(6);
    Info().SetCurrentMoney(4321);
    PointerDriver::Tap(at(Row("CopySaveCode")));
    ASSERT_TRUE(engine::Clipboard::Text().starts_with("TW1:"));

    // The running game is given other values, so the level and money found after pasting can only
    // match if they came from the code.
    Info().SetCurrentGameLevel(0);
    Info().SetCurrentMoney(5);
    PointerDriver::Tap(at(Row("PasteSaveCode")));
    ASSERT_TRUE(AskingShown());
    const std::string asked = settings->_pasteText->GetText();
    // The level is stored from zero but shown from one, so the stored 6 reads as Level 7.
    EXPECT_NE(asked.find("Level 7"), std::string::npos) << asked;
    EXPECT_NE(asked.find("$4,321"), std::string::npos) << asked;

    PointerDriver::Tap(at(*settings->_pasteTakeButton));
    // Taking the code leads to the game scene being entered anew, so the values are read only
    // after it is up.
    StepFrames(2);
    ASSERT_TRUE(StepUntilGameScene());
    EXPECT_EQ(Info().CurrentGameLevel(), 6);
    // A lower bound leaves room for money earned while the frames run.
    EXPECT_GE(Info().CurrentMoney(), 4321);
}

TEST_F(SaveCodeByTaps, ADamagedCodeIsRefusedInTheWindowAndTheGameStaysAsItWas) {
    Info().SetCurrentMoney(777);
    // The text has the same TW1: prefix as a copied code, so the prefix alone must not be enough
    // for it to be accepted.
    engine::Clipboard::SetText("TW1:eNoDAAAAAAE=:12345678");
    PointerDriver::Tap(at(Row("PasteSaveCode")));
    ASSERT_TRUE(AskingShown());
    EXPECT_NE(settings->_pasteText->GetText().find("cannot be used"), std::string::npos);
    EXPECT_FALSE(settings->_pasteTakeButton->ActiveSelf());

    PointerDriver::Tap(at(*settings->_pasteWindow->Find("Window")->Find("Panel")->Find("Cancel")));
    EXPECT_FALSE(AskingShown());
    EXPECT_GE(Info().CurrentMoney(), 777);
}

}  // namespace
