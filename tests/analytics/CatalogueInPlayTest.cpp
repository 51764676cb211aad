// The events of the catalogue that a bot's play does not reach, from a scripted play of the real scene:
// joining an A/B test of the served document, the doubled offline earnings, a declined level-up followed
// by an interstitial, the dock sold through the video and a prestige reset. Each must arrive in
// analytics/events.jsonl with its service and its parameters.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ads/Deployment.h"
#include "ads/GameAdsManagerBase.h"
#include "ads/TestAdsPanel.h"
#include "bonuses/UIClearFactoryButton.h"
#include "bonuses/UIRewardWindow.h"
#include "core/BoxInfoForFactory.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/World.h"
#include "factory/FactoryManager.h"
#include "platform/AnalyticsSink.h"
#include "platform/ServiceWorker.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "support/PointerDriver.h"
#include "ui/UIWindowSystem.h"
#include "windows/UIUpgradeStageWindow.h"

namespace {

using nlohmann::json;
using tw::test::PointerDriver;

// Interstitials after any declined level-up, prestige on, and one test that every new player joins.
constexpr const char* kDocument = R"({"DefaultValue":{"InterstitialsLevelUp":true,"InterstitialsFrequencyInSeconds":0,)"
                                  R"("InterstitialsDelayInSeconds":0,"InterstitialsUnlockAtLevel":0,)"
                                  R"("PrestigeSystem":true,"PrestigeSystemType":1,"InABTestsFilter":100,)"
                                  R"("SpeedBoostBonus":false,"GoldenAntBonus":false},)"
                                  R"("ABTests":{"Catalogue":{"XpMultiplier":1.0}}})";

struct Expected {
    const char* service;
    const char* event;
    json parameters;
};

std::vector<Expected> expectedEvents() {
    const json none = json::object();
    return {
        {"social", "JoinABTestPanel", {{"Catalogue", true}}},
        {"event-analytics", "JoinABTestPanel", {{"Catalogue", "true"}}},
        {"social", "bonus_double_offline", none},
        {"event-analytics", "bonus_double_offline", none},
        {"social", "ad_show_interstitial", none},
        {"event-analytics", "ad_show_interstitial", none},
        {"attribution", "ad_interstitial_shown", none},
        {"social", "bonus_double_clearloaddock", none},
        {"event-analytics", "bonus_double_clearloaddock", none},
        {"social", "ad_show_prestige", none},
        {"event-analytics", "ad_show_prestige", none},
    };
}

class CatalogueInPlay : public tw::test::GameFixture {
protected:
    static engine::Vec2 CentreOf(const engine::GameObject& object) { return object.Transform().Position().xy(); }
    static GameDirector& Director() { return *GameDirector::Instance(); }
    static UIWindowSystem& Windows() { return *Director().UIWindowSystem(); }
    static GameAdsManagerBase& Ads() { return *Director().AdsManager(); }
    static TestAdsPanel& Video() { return *Ads()._rootTestAdsReward->GetComponent<TestAdsPanel>(); }
    static TestAdsPanel& Interstitial() { return *Ads()._rootTestAdsInter->GetComponent<TestAdsPanel>(); }
    static UIRewardWindow& RewardWindow(WindowId id) {
        return *Windows().GetWindowData(id)->Root->GetComponent<UIRewardWindow>();
    }
    static bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The placeholder advert sat through to its end and closed with its own button.
    static void SitThrough(TestAdsPanel& advert) {
        ASSERT_TRUE(advert.IsShowing());
        ASSERT_TRUE(StepUntil([&] { return advert.CountdownFinished(); }, 10));
        PointerDriver::Tap(CentreOf(advert._closeButton->gameObject()));
        EXPECT_FALSE(advert.IsShowing());
    }
    static void TakeTheVideoOf(WindowId id) {
        ASSERT_TRUE(StepUntil([&] { return Windows().CurrentWindow() == id; }, 12));
        StepFrames(30);  // the window has opened
        PointerDriver::Tap(CentreOf(RewardWindow(id)._withAds->gameObject()));
        SitThrough(Video());
    }
    static std::vector<json> sinkLines() {
        platform::ServiceWorker::Drain();
        std::vector<json> lines;
        std::ifstream in(platform::AnalyticsSink::File());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

TEST_F(CatalogueInPlay, TheEventsABotNeverReachesArriveWithTheirParameters) {
    tw::test::LoopbackServer server([](httplib::Server& routes) {
        routes.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kDocument, "application/json");
        });
    });
    Deployment deployment = Deployment::Get();
    deployment.ABTestHost = server.Url();
    Deployment::Override(deployment);
    auto& info = GDAnts::Data().GameInfo;
    const std::int64_t now = clockSeconds;
    SetClock(now - 7200);  // two hours away
    info.FixTimeOfLeave();
    SetClock(now);
    info.SetLevel(0, 30);  // the first stage at its top level, ready for its prestige reset
    info.BoxInfoForFactory.assign(130, BoxInfoForFactory(0, 10));
    BootIntoGame();
    ASSERT_EQ(GDAnts::Data().ABTestStoredData.NameRunningAbTest, "Catalogue");

    TakeTheVideoOf(WindowId::BonusOffline);

    // The level-up declined: its free choice, then the interstitial the gate allows.
    info.AddMoney(10000);  // well past what the next level asks for
    Step();
    PointerDriver::Tap(CentreOf(*Director().FactoryManager()->_levelUpButton));
    ASSERT_EQ(Windows().CurrentWindow(), WindowId::BonusLevelUp);
    StepFrames(30);
    PointerDriver::Tap(CentreOf(RewardWindow(WindowId::BonusLevelUp)._withoutAds_1->gameObject()));
    ASSERT_TRUE(StepUntil([] { return Interstitial().IsShowing(); }, 2)) << "no interstitial after the decline";
    SitThrough(Interstitial());

    auto* sell = engine::World::Get().FindObjectOfType<UIClearFactoryButton>(true);
    ASSERT_NE(sell, nullptr);
    ASSERT_TRUE(StepUntil([&] { return sell->IsRunButton(); }, 12));
    PointerDriver::Tap(CentreOf(sell->_button->gameObject()));
    TakeTheVideoOf(WindowId::BonusClearFactory);

    Windows().ShowUpgradeStageWindow(const_cast<StageBox*>(&Director().StageManager()->GetStage(0)->StageBox()));
    StepFrames(30);
    auto& stageWindow = dynamic_cast<UIUpgradeStageWindow&>(*Windows()._upgradeStageWindow);
    PointerDriver::Tap(CentreOf(stageWindow._prestige_resetButton->gameObject()));
    SitThrough(Video());
    EXPECT_EQ(info.Prestige_getStepOfStage(0), 1);

    const auto lines = sinkLines();
    for (const Expected& expected : expectedEvents()) {
        SCOPED_TRACE(std::string(expected.service) + " " + expected.event);
        const json* found = nullptr;
        for (const json& line : lines) {
            if (line["service"] == expected.service && line["event"] == expected.event) found = &line;
        }
        ASSERT_NE(found, nullptr) << "never arrived";
        EXPECT_EQ((*found)["parameters"], expected.parameters);
    }
}

}  // namespace
