/*
 * Plays adverts in the booted game on the Android profile, with a simulated mediation network in
 * place of a real one, and follows them from loading to closing. A test boots with chosen network
 * settings, lets frames run until adverts have loaded, asks for one through the policy and closes
 * its card with a tap. The callbacks registered at boot write their names into one list, whose
 * order is then compared. Waiting has to go through Settle, since the network's answers arrive by
 * way of the service worker and need frames to take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Deployment.h"
#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "ads/WrpMediationAds.h"
#include "bonuses/UIBoostMoneyButton.h"
#include "director/GameDirector.h"
#include "engine/Device.h"
#include "engine/World.h"
#include "platform/MediationTestCard.h"
#include "platform/ServiceWorker.h"
#include "plexa/PlexaManager.h"
#include "support/GameFixture.h"
#include "support/PointerDriver.h"
#include "ui/BoundsController.h"

namespace {

using platform::MediationTestCard;

// The game on Android, whose adverts come from the simulated mediation network (no placeholders).
class SimulatedNetwork : public tw::test::GameFixture {
protected:
    // Starts from a copy of the current deployment and changes only the network's behaviour, so
    // the ad-unit ids stay as they are. The override and the profile must both be in place before
    // the boot, which builds the adapter from them. A fill rate of 1 lets loads succeed and 0
    // makes them fail.
    void BootAndroid(double fillRate, double expireSeconds = 3600) {
        Deployment deployment = Deployment::Get();
        deployment.Mediation.fillRate = fillRate;
        deployment.Mediation.loadSecondsMin = 0.5;
        deployment.Mediation.loadSecondsMax = 1;
        deployment.Mediation.rewardedSeconds = 2;
        deployment.Mediation.interstitialSeconds = 1;
        deployment.Mediation.expireSeconds = expireSeconds;
        Deployment::Override(deployment);
        engine::DeviceProfile profile;
        profile.platform = engine::Platform::Android;
        engine::Device::SetProfile(profile);
        BootIntoGame();
        ads = GameDirector::Instance()->AdsManager();
        ads->AddCallbackEveryShowReward([this] { calls.push_back("show"); });
        ads->AddCallbackEveryCloseReward([this] { calls.push_back("close"); });
        ads->AddCallbackEveryShowInter([this] { calls.push_back("show inter"); });
        ads->AddCallbackEveryCloseInter([this] { calls.push_back("close inter"); });
    }
    // Frames with the service worker's answers in: what it posts lands before the frame that runs it.
    static void Settle(double seconds) {
        // Counts sixty frames to a second and drops any fraction: 0.1 s is 6 frames, 2.5 s is 150.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            platform::ServiceWorker::Drain();
            Step();
        }
    }
    // Looked up anew each time, because a card exists only while an advert is on screen; null
    // means none is showing.
    static MediationTestCard* Card() { return engine::World::Get().FindObjectOfType<MediationTestCard>(); }
    static void CloseCard() {
        auto* card = Card();
        ASSERT_NE(card, nullptr);
        // Closes the card the way a player would, through the pointer at the button's position.
        // The frames after it let the close travel back to the policy's callbacks.
        tw::test::PointerDriver::Tap(card->CloseButton()->gameObject().Transform().Position().xy());
        Settle(0.2);
    }
    // The length decides the outcome: the reward comes after 2 s, so 2.5 earns it and 0.5 does
    // not. Both once-callbacks are set before the show, since the show event may use the first one
    // at once.
    void WatchVideo(double seconds) {
        ASSERT_TRUE(ads->IsRewardReady());
        ads->SetCallbackOnceShowReward([this] { calls.push_back("once show"); });
        ads->SetCallbackOnceRewarded([this] { calls.push_back("reward"); });
        ads->ShowReward();
        Settle(0.1);
        ASSERT_NE(Card(), nullptr);
        Settle(seconds);
        CloseCard();
    }

    GameAdsManagerBase* ads = nullptr;
    std::vector<std::string> calls;
};

TEST_F(SimulatedNetwork, AVideoWatchedToItsEndRewardsBetweenItsShowAndItsClose) {
    BootAndroid(1.0);
    EXPECT_FALSE(ads->_useDebug) << "a real adapter: no placeholders";
    // A load takes at most 1 s, so 3 s leave room for the SDK to start and the first video to
    // arrive.
    Settle(3);
    WatchVideo(2.5);
    // The once-show callback runs with the show, and the reward arrives while the card is still
    // open, before the tap that closes it.
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "once show", "reward", "close"}));
    EXPECT_EQ(Card(), nullptr);
    Settle(5);
    EXPECT_TRUE(ads->IsRewardReady()) << "the next video is asked for after the close";
}

TEST_F(SimulatedNetwork, AVideoClosedEarlyGrantsNothingAndItsRewardStaysPending) {
    BootAndroid(1.0);
    Settle(3);
    WatchVideo(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "once show", "close"}));
    Settle(5);
    calls.clear();
    // Shown directly and not through WatchVideo, which would register new once-callbacks. The
    // "reward" in the list can thus only be the one left from the first video, and "once show" is
    // absent because it was already used.
    ads->ShowReward();
    Settle(2.5);
    CloseCard();
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "reward", "close"})) << "the pending reward, once";
}

TEST_F(SimulatedNetwork, AnInterstitialIsShownAndClosed) {
    BootAndroid(1.0);
    Settle(3);
    ASSERT_TRUE(ads->IsInterReady());
    ads->SetCallbackOnceShowInter([this] { calls.push_back("once show inter"); });
    ads->ShowInter();
    // Half of the interstitial's 1 s: closing it before its end still reports the close.
    Settle(0.5);
    CloseCard();
    EXPECT_EQ(calls, (std::vector<std::string>{"show inter", "once show inter", "close inter"}));
    Settle(5);
    EXPECT_TRUE(ads->IsInterReady());
}

TEST_F(SimulatedNetwork, WithoutFillNoVideoIsReadyAndNoBonusThatNeedsOneIsOffered) {
    BootAndroid(0.0);
    // A whole minute gives repeated loads time to happen, and none of them may produce a video.
    Settle(60);
    EXPECT_FALSE(ads->IsRewardReady());
    auto* boost = engine::World::Get().FindObjectOfType<UIBoostMoneyButton>();
    // The button must exist, so that the next check shows it being withheld and not merely
    // missing.
    ASSERT_NE(boost, nullptr);
    EXPECT_FALSE(boost->IsOffered());
    EXPECT_TRUE(Logged("WrpMediationAds>> Failed to load rewarded video ad unit " + Deployment::Get().AndroidRewarded +
                       ": No fill"));
}

TEST_F(SimulatedNetwork, AnExpiredVideoLeavesTheReadyListAndAFreshOneIsLoaded) {
    // A loaded video lives 4 s. One that is ready at 2 s has therefore expired by 6 s, when the
    // log line is looked for.
    BootAndroid(1.0, 4);
    auto* handler = Plexa::PlexaManager::Instance()->mediationAdsHandler();
    const std::string unit = Deployment::Get().AndroidRewarded;
    Settle(2);
    ASSERT_TRUE(handler->RVAdUnitReady(unit));
    Settle(4);
    ASSERT_TRUE(Logged("WrpMediationAds>> OnRewardedVideoExpiredEvent: " + unit));
    EXPECT_FALSE(handler->RVAdUnitReady(unit));
    EXPECT_FALSE(ads->IsRewardReady());
    // The replacement is not there at once, as the two checks above show. This wait covers the
    // pause and the load, yet is shorter than the 4 s life of the new video.
    Settle(3.5);
    EXPECT_TRUE(handler->RVAdUnitReady(unit)) << "the reload is not refused as already loaded";
}

TEST_F(SimulatedNetwork, ConsentGrantedAfterTheSdkStartedReachesIt) {
    BootAndroid(1.0);
    Settle(3);
    auto& sdk = platform::MediationSdk::Instance();
    auto* handler = Plexa::PlexaManager::Instance()->mediationAdsHandler();
    ASSERT_TRUE(handler->SdkInitialized());
    EXPECT_TRUE(sdk.HasConsent()) << "released at boot (outside the zones), forwarded at the SDK's start";
    // The next Instance() call yields an SDK that holds no consent, so the sdk reference from
    // above must not be used any more.
    platform::MediationSdk::Install(nullptr);
    auto& fresh = platform::MediationSdk::Instance();
    Plexa::MediationAdsHandler late;
    late.InitializeAds({"a"}, {}, {}, nullptr);
    // The SDK's start completes over later frames, not inside InitializeAds.
    Settle(1);
    ASSERT_TRUE(late.SdkInitialized());
    // Consent has to be absent here, or the check after the grant would prove nothing. This
    // handler has already started its SDK, so the grant must be passed on directly and cannot wait
    // for the start.
    EXPECT_FALSE(fresh.HasConsent());
    late.GrantGDPR(true);
    EXPECT_TRUE(fresh.HasConsent());
}

TEST_F(SimulatedNetwork, TheBannerIsAStripAtTheFootThatTheLayoutMakesRoomFor) {
    BootAndroid(1.0);
    Settle(3);
    auto* bounds = engine::World::Get().FindObjectOfType<BoundsController>();
    ASSERT_NE(bounds, nullptr);
    AdsUnit& unit = SDKs::Instance()->AdsManager().Current();
    // Asked of the ad unit itself, not of the policy. The banner has to load first, hence the 2 s
    // before it counts as showing.
    unit.ShowBanner();
    Settle(2);
    ASSERT_TRUE(unit.IsBannerShowing());
    EXPECT_GT(unit.HeightOfBanerInPixels(), 0);
    EXPECT_GT(bounds->LastSettedArea().y, 0) << "the interface starts above the banner";
    unit.HideBanner();
    // A few frames are enough for the layout to drop the reserved strip, and the lower edge
    // returns to exactly 0.
    Settle(0.1);
    EXPECT_FALSE(unit.IsBannerShowing());
    EXPECT_EQ(bounds->LastSettedArea().y, 0);
}

}  // namespace
