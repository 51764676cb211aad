// Adverts from a real ad unit (test mode off) in the booted game: the director's registrations on the
// policy report them to analytics, stamp the interstitial clock, and freeze the game behind them on
// every platform but Android.
#include <gtest/gtest.h>

#include <memory>

#include "ads/FakeAdUnit.h"
#include "ads/GameAdsManagerBase.h"
#include "ads/SDKsTW.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/Device.h"
#include "engine/Time.h"
#include "support/GameFixture.h"

namespace {

using tw::test::FakeMediation;

class AdvertsInPlay : public tw::test::GameFixture {
protected:
    // The facade exists before the boot (which then keeps it), so the game scene connects to this unit.
    void BootAs(engine::Platform platform) {
        engine::World::Get().Reset();
        SDKs::Destroy();
        // On the desktop the configuration chooses no adapter, so the fake is the one.
        engine::Device::SetProfile({});
        SDKs::Create<SDKsTW>();
        auto unit = std::make_unique<FakeMediation>();
        fake = unit.get();
        SDKs::Instance()->AdsManager().SetCurrentAdUnit(std::move(unit));
        engine::DeviceProfile profile;
        profile.platform = platform;
        engine::Device::SetProfile(profile);
        content::RegisterScenes();
        BootIntoGame();
        ads = GameDirector::Instance()->AdsManager();
        ads->_useDebug = false;
    }

    FakeMediation* fake = nullptr;
    GameAdsManagerBase* ads = nullptr;
};

TEST_F(AdvertsInPlay, TheGameStandsStillBehindAnAdvertExceptOnAndroidAndRunsOnWhenItCloses) {
    struct Case {
        engine::Platform platform;
        double scaleWhileShown;
    };
    for (const Case c : {Case{engine::Platform::IOS, 0.0}, Case{engine::Platform::Desktop, 0.0},
                         Case{engine::Platform::Android, 1.0}}) {
        SCOPED_TRACE(engine::Device::PlatformName(c.platform));
        BootAs(c.platform);
        ads->ShowReward();
        ASSERT_EQ(fake->rewardedShows, 1);
        fake->OnRewardedVideoShownEvent.Invoke();
        EXPECT_EQ(engine::Time::TimeScale(), c.scaleWhileShown);
        const double gameTime = engine::Time::TimeSinceStart();
        RunFor(1.0);
        EXPECT_EQ(engine::Time::TimeSinceStart() == gameTime, c.scaleWhileShown == 0)
            << "game time stands still only when frozen";
        fake->OnRewardedVideoReceivedRewardEvent.Invoke();
        fake->OnRewardedVideoClosedEvent.Invoke();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0);

        ads->ShowInter();
        ASSERT_EQ(fake->interShows, 1);
        fake->OnInterstitialShownEvent.Invoke();
        EXPECT_EQ(engine::Time::TimeScale(), c.scaleWhileShown);
        fake->OnInterstitialClosedEvent.Invoke();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    }
}

TEST_F(AdvertsInPlay, ShownAdvertsAreReportedAndClosedOnesStampTheInterstitialClock) {
    BootAs(engine::Platform::IOS);
    fake->OnRewardedVideoShownEvent.Invoke();
    EXPECT_TRUE(Logged("AnalyticManager>> send EVENT: ad_show_rewarded"));
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, 0);
    SetClock(clockSeconds + 40);
    fake->OnRewardedVideoClosedEvent.Invoke();
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, clockSeconds);

    fake->OnInterstitialShownEvent.Invoke();
    EXPECT_TRUE(Logged("AnalyticManager>> send EVENT: ad_show_interstitial"));
    SetClock(clockSeconds + 40);
    fake->OnInterstitialClosedEvent.Invoke();
    EXPECT_EQ(GDAnts::Data()._timeLastShowAds, clockSeconds);
}

}  // namespace
