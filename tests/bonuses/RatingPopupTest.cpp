// The rating request in the real game scene on the headless clock: when it shows over three showings,
// what its buttons do when tapped, and what it keeps in the saved game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/SDKs.h"
#include "bonuses/RatingPopupAnt.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/World.h"
#include "platform/UrlOpener.h"
#include "support/ABTestValues.h"
#include "support/GameFixture.h"
#include "support/PointerDriver.h"
#include "ui/UIWindowSystem.h"

namespace {

using tw::test::PointerDriver;
using tw::test::SetABParameter;

constexpr std::int64_t kHour = 3600;

class RatingPopup : public tw::test::GameFixture {
protected:
    void SetUp() override {
        platform::UrlOpener::ClearRequests();
        BootIntoGame();
        Step();  // the game scene's first frame starts the watcher
        start = clockSeconds;
        SetABParameter(&ABTestParameters::LvlReachForDisplay1, 3);
        SetABParameter(&ABTestParameters::LvlReachForDisplay2, 6);
        SetABParameter(&ABTestParameters::LvlReachForDisplay3, 10);
        SetABParameter(&ABTestParameters::RatingPopupDelayInSeconds, 60);
        SetABParameter(&ABTestParameters::RatingPopupFrequencyInHours, 24.0f);
    }
    void TearDown() override {
        tw::test::ResetABParameters();
        platform::UrlOpener::ClearRequests();
    }

    static UIWindowSystem& Windows() { return *GameDirector::Instance()->UIWindowSystem(); }
    static StoredDataRatingPopupInfo& Stored() { return GDAnts::Data().StoredDataRatingPopupInfo; }
    static engine::GameObject& Window() { return *Windows().GetWindowData(WindowId::RatingPopup)->Root.get(); }
    static engine::GameObject& Control(const std::string& path) { return *Window().Find("Panel/" + path); }
    static bool Shown(const std::string& path) { return Control(path).ActiveInHierarchy(); }
    static void Tap(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path;
        PointerDriver::Tap(Control(path).Transform().Position().xy());
    }

    // Moves the game clock and the level, then lets the watcher look once.
    void At(std::int64_t secondsAfterStart, int level) {
        SetClock(start + secondsAfterStart);
        GDAnts::Data().GameInfo.SetCurrentGameLevel(level);
        RunFor(RatingPopupBase::kWatchIntervalSeconds + 0.1);
    }

    std::int64_t start = 0;
};

TEST_F(RatingPopup, ShowsThreeTimesAtMostEachAfterItsLevelTheStartDelayAndADayAfterThePrevious) {
    struct Case {
        std::int64_t at;  // seconds after the game scene started
        int level;
        int showings;  // NumberOfDiplay afterwards
    };
    const Case cases[] = {
        {59, 3, 0},                   // the start delay is not over
        {60, 2, 0},                   // below the first level
        {60, 3, 1},                   // first showing
        {60 + 24 * kHour - 1, 6, 1},  // a second short of a day after it
        {60 + 24 * kHour, 5, 1},      // below the second level
        {60 + 24 * kHour, 6, 2},      // second showing
        {60 + 48 * kHour - 1, 10, 2},
        {60 + 48 * kHour, 9, 2},
        {60 + 48 * kHour, 10, 3},  // third showing
        {60 + 96 * kHour, 50, 3},  // never a fourth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << " s, level " << c.level);
        const int before = Stored().NumberOfDiplay;
        At(c.at, c.level);
        ASSERT_EQ(Stored().NumberOfDiplay, c.showings);
        if (c.showings == before) {
            EXPECT_NE(Windows().CurrentWindow(), WindowId::RatingPopup);
            continue;
        }
        ASSERT_EQ(Windows().CurrentWindow(), WindowId::RatingPopup);
        EXPECT_EQ(Stored().LastTimeOfWindowOpening_seconds, start + c.at);
        EXPECT_TRUE(Shown("StartPage")) << "every showing starts on the question";
        EXPECT_FALSE(Shown("Offer5StarsPage"));
        if (c.showings == 2) {
            // This time the player likes the game but leaves the offer for later.
            Tap("StartPage/LikeButton");
            EXPECT_FALSE(Shown("StartPage"));
            Tap("Offer5StarsPage/LaterButton");
        } else {
            Tap("StartPage/NotReallyButton");
        }
        EXPECT_EQ(Windows().CurrentWindow(), WindowId::None);
        EXPECT_FALSE(Stored().Rated) << "declining is not rating";
    }
    EXPECT_TRUE(platform::UrlOpener::Requests().empty());
}

TEST_F(RatingPopup, RatingOpensTheStorePageAndTheRequestNeverComesBack) {
    At(60, 3);
    Tap("StartPage/LikeButton");
    Tap("Offer5StarsPage/RateButton");
    ASSERT_EQ(platform::UrlOpener::Requests(), std::vector<std::string>{"market://details?id=com.qvz.tunnelworks"});
    EXPECT_FALSE(engine::Application::HasUrlHandler()) << "a headless run only records the request";
    EXPECT_TRUE(Stored().Rated);
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::None);
    At(60 + 100 * kHour, 50);
    EXPECT_EQ(Stored().NumberOfDiplay, 1);
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::None);
}

TEST_F(RatingPopup, WaitsBehindAnOpenWindowAndItsDeclineClosesOnlyItself) {
    Windows().ShowUpgradeFactoryWindow();
    At(60, 3);
    EXPECT_EQ(Stored().NumberOfDiplay, 1);
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::UpgradeFactory);
    Windows().RequestToHideCurrentWindow();
    Step();
    ASSERT_EQ(Windows().CurrentWindow(), WindowId::RatingPopup);
    Tap("StartPage/NotReallyButton");
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::None);
}

TEST_F(RatingPopup, ItsRecordIsSavedAndARelaunchCarriesOnFromIt) {
    At(60, 3);
    Tap("StartPage/NotReallyButton");
    engine::Application::SetPaused(true);
    const auto text = engine::DataFolder::ReadText(dataFolder / "GDAnts");
    ASSERT_TRUE(text);
    const auto saved = nlohmann::json::parse(*text)["StoredDataRatingPopupInfo"];
    EXPECT_EQ(saved["NumberOfDiplay"], 1);
    EXPECT_EQ(saved["LastTimeOfWindowOpening_seconds"], start + 60);
    EXPECT_EQ(saved["Rated"], false);
    engine::Application::SetPaused(false);

    // A new run the next day at level 6: the start delay counts from this run, the day from the save.
    engine::World::Get().Shutdown();
    engine::World::Get().Reset();
    SDKs::Destroy();
    GDAnts::SetData(GDContainer{});
    GDAnts::Load();
    ASSERT_EQ(Stored().NumberOfDiplay, 1);
    content::RegisterScenes();
    SetClock(start + 25 * kHour);
    BootIntoGame();
    Step();
    SetABParameter(&ABTestParameters::LvlReachForDisplay2, 6);
    SetABParameter(&ABTestParameters::RatingPopupDelayInSeconds, 60);
    start = clockSeconds;
    At(30, 6);
    EXPECT_EQ(Stored().NumberOfDiplay, 1) << "not in the first 60 s of this run";
    At(60, 6);
    EXPECT_EQ(Stored().NumberOfDiplay, 2);
}

}  // namespace
