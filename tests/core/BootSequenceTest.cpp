/*
 * Drives the application from its boot scene into the game scene and checks what the start leaves
 * behind, when the save is written, and how adverts affect game time and the stored advert stamp.
 * Most tests begin with BootIntoGame, because the director and its ads manager are reached through
 * the running game scene. The progress sits in GDAnts::Data(), which outlives a scene, so a test
 * that imitates a relaunch has to reset the world, the SDKs object and that data itself before it
 * boots again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "director/StartInit.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "ui/UIWindowSystem.h"

namespace {

using engine::SceneManager;

class Boot : public tw::test::GameFixture {
protected:
    // Gives a null JSON value when there is no file yet. Indexing that temporary yields null
    // members instead of throwing, so a missing save shows up as a failed comparison.
    nlohmann::json savedFile() const {
        auto text = engine::DataFolder::ReadText(dataFolder / "GDAnts");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
};

TEST_F(Boot, RunsFromTheBootSceneIntoThePreparedGame) {
    // Starts from 30 so that the 60 expected below can only come from the boot.
    engine::Time::SetTargetFrameRate(30);
    BootIntoGame();
    EXPECT_TRUE(Logged("StartInit is started."));
    ASSERT_NE(SDKs::Instance(), nullptr);
    GameDirector* director = GameDirector::Instance();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_FALSE(director->_templates->ActiveSelf());
    EXPECT_NE(director->Balance(), nullptr);
    EXPECT_NE(director->UIWindowSystem(), nullptr);
    EXPECT_NE(director->AdsManager(), nullptr);
    EXPECT_EQ(GDAnts::Data().TimeStartGameInTotalSeconds, clockSeconds);
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, 0);
    // Two loads are the boot scene and then the game scene.
    EXPECT_EQ(SceneManager::LoadCount(), 2) << "the game scene is loaded exactly once";
}

// Android alone has a document of its own; Desktop shares the one for iOS.
TEST_F(Boot, ChoosesTheABDocumentByPlatform) {
    struct Case {
        engine::Platform platform;
        const char* path;
    };
    for (const Case c : {Case{engine::Platform::Android, "/ad/ios/qvz/tunnel_works/tunnel_works_and.json"},
                         Case{engine::Platform::IOS, "/ad/ios/qvz/tunnel_works/tunnel_works.json"},
                         Case{engine::Platform::Desktop, "/ad/ios/qvz/tunnel_works/tunnel_works.json"}}) {
        engine::DeviceProfile profile;
        profile.platform = c.platform;
        engine::Device::SetProfile(profile);
        const std::string address = StartInit::ABTestAddress();
        // Only the end and the scheme are compared, which leaves the host free to change.
        EXPECT_TRUE(address.ends_with(c.path)) << address;
        EXPECT_TRUE(address.starts_with("http")) << address;
    }
}

TEST_F(Boot, GameSceneStartedDirectlyGoesBackToBootAndThenPlays) {
    SceneManager::LoadSceneNow(content::GameSceneIndex);
    // Entered this way, the game scene finds no SDKs object, and one frame later the boot scene is
    // active in its place.
    EXPECT_EQ(SDKs::Instance(), nullptr);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), content::BootSceneIndex);
    EXPECT_TRUE(StepUntilGameScene());
    EXPECT_NE(GameDirector::Instance(), nullptr);
}

TEST_F(Boot, EachPauseWritesTheSaveWithItsLeaveTime) {
    BootIntoGame();
    // The clock moves before each pause, so a leave time kept from an earlier moment would not
    // match.
    SetClock(clockSeconds + 100);
    engine::Application::SetPaused(true);
    EXPECT_EQ(savedFile()["GameInfo"]["_timeOfLeave"], clockSeconds);
    engine::Application::SetPaused(false);
    GDAnts::Data().GameInfo.AddMoney(5);
    SetClock(clockSeconds + 50);
    engine::Application::SetPaused(true);
    EXPECT_EQ(savedFile()["GameInfo"]["_timeOfLeave"], clockSeconds);
    // A new game starts with 30, and the 5 added between the two pauses makes 35. The second pause
    // must therefore write the file anew.
    EXPECT_EQ(savedFile()["GameInfo"]["_currentMoney"], 35);
}

TEST_F(Boot, QuitWritesTheSave) {
    BootIntoGame();
    GDAnts::Data().GameInfo.AddMoney(12);
    // Shutdown has to save without a pause before it: 30 at the start plus 12 is 42.
    engine::World::Get().Shutdown();
    EXPECT_EQ(savedFile()["GameInfo"]["_currentMoney"], 42);
    EXPECT_EQ(savedFile()["GameInfo"]["_timeOfLeave"], clockSeconds);
}

TEST_F(Boot, LeavingTheGameSceneDropsProgressSubscribers) {
    BootIntoGame();
    // Taken once and used after the scene is gone, which works because the progress does not
    // belong to the scene.
    auto& info = GDAnts::Data().GameInfo;
    // Without these three checks, the empty lists expected after the scene change would prove
    // nothing.
    ASSERT_FALSE(info.OnUpdateMoney.Empty());  // the scene's labels and windows follow the progress
    ASSERT_FALSE(info.OnUpdateData.Empty());
    ASSERT_FALSE(info.OnUnlockedStage.Empty());
    SceneManager::LoadScene(content::BootSceneIndex);
    Step();
    // Each listener went with its component; nothing is cleared by hand.
    EXPECT_TRUE(info.OnUpdateMoney.Empty());
    EXPECT_TRUE(info.OnUpdateData.Empty());
    EXPECT_TRUE(info.OnUnlockedStage.Empty());
    info.AddMoney(1);                              // reaches none of the destroyed scene
    EXPECT_EQ(GameDirector::Instance(), nullptr);  // the boot scene has no director, and none is searched for
}

TEST_F(Boot, AdvertsFreezeTheGameExceptOnAndroid) {
    struct Case {
        engine::Platform platform;
        double scaleWhileShown;
    };
    for (const Case c : {Case{engine::Platform::IOS, 0.0}, Case{engine::Platform::Desktop, 0.0},
                         Case{engine::Platform::Android, 1.0}}) {
        // Each platform gets a fresh run. The world and the SDKs object of the previous pass go
        // first, and the profile and test mode are set before the boot so that the new game starts
        // under them.
        engine::World::Get().Reset();
        SDKs::Destroy();
        content::RegisterScenes();
        engine::DeviceProfile profile;
        profile.platform = c.platform;
        engine::Device::SetProfile(profile);
        GameAdsManagerBase::TestModeRequest() = true;  // the placeholders on every platform
        BootIntoGame();
        GameAdsManagerBase* ads = GameDirector::Instance()->AdsManager();
        ads->ShowReward();
        // While an advert is open the scale is 0 on iOS and Desktop and stays 1 on Android.
        // Closing must bring it back to 1 for rewarded and interstitial adverts alike.
        EXPECT_EQ(engine::Time::TimeScale(), c.scaleWhileShown);
        ads->CloseTestReward();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0);
        ads->ShowInter();
        EXPECT_EQ(engine::Time::TimeScale(), c.scaleWhileShown);
        ads->CloseTestInter();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    }
}

TEST_F(Boot, AdvertsAreReportedAndStampTheInterstitialClock) {
    BootIntoGame();
    GameAdsManagerBase* ads = GameDirector::Instance()->AdsManager();
    ads->ShowReward();
    EXPECT_TRUE(Logged("AnalyticManager>> send EVENT: ad_show_rewarded"));
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, 0) << "showing alone does not stamp";
    // Thirty seconds pass between showing and closing, so the stamp can be told apart from the
    // time of showing: it must hold the moment of closing.
    SetClock(clockSeconds + 30);
    ads->CloseTestReward();
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, clockSeconds);

    ads->ShowInter();
    EXPECT_TRUE(Logged("AnalyticManager>> send EVENT: ad_show_interstitial"));
    SetClock(clockSeconds + 30);
    ads->CloseTestInter();
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, clockSeconds);

    SetClock(clockSeconds + 30);
    // Raising the event by itself stamps the time too, with no advert opened or closed through the
    // manager.
    ads->OnEveryInterShownPromix.Invoke();
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, clockSeconds);
}

TEST_F(Boot, ARelaunchForgetsTheLastAdvertButKeepsTheProgress) {
    BootIntoGame();
    GDAnts::Data().GameInfo.AddMoney(70);
    GDAnts::Data()._timeLastShowAds = clockSeconds;
    engine::World::Get().Shutdown();

    engine::World::Get().Reset();
    SDKs::Destroy();
    // Puts a default game in memory before loading, so that the money checked below can only have
    // come from the file written by Shutdown.
    GDAnts::SetData(GDContainer{});
    GDAnts::Load();
    content::RegisterScenes();
    BootIntoGame();
    // The 30 of a new game plus 70 survive the relaunch, while the advert stamp, which was not 0
    // before it, starts again from 0.
    EXPECT_EQ(GDAnts::Data().GameInfo.CurrentMoney(), 100);
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, 0);
}

}  // namespace
