// The ads policy against an ad unit that the test drives as an SDK would: the order of the callback
// registries, the once-callbacks' single run, readiness, and the two timers on the headless clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/FakeAdUnit.h"
#include "ads/GameAdsManagerBase.h"
#include "ads/SDKsTW.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

namespace {

using tw::test::FakeMediation;

// Gives each test a new facade with the fake as its current ad unit and a policy connected to that
// unit, outside test mode. The facade owns the unit and the world owns the policy's object, so
// fake and ads are borrowed pointers that die with them.
class AdsPolicy : public tw::test::WorldFixture {
protected:
    AdsPolicy() {
        SDKs::Destroy();
        SDKs::Create<SDKsTW>();
        // The raw pointer is taken before the move, because afterwards the unique_ptr is null and
        // the facade owns the unit.
        auto unit = std::make_unique<FakeMediation>();
        fake = unit.get();
        SDKs::Instance()->AdsManager().SetCurrentAdUnit(std::move(unit));
        ads = engine::GameObject::Create("AdsManager")->AddComponent<GameAdsManagerBase>();
        ads->_useDebug = false;
        // Comes last: the policy connects to the events of the unit that is current at this
        // moment, so the fake must already be set.
        ads->Initialize();
    }
    ~AdsPolicy() override {
        // The world goes first, so the policy is gone before the unit whose events it listens to.
        // The time scale is reached through a static call and outlives the test object, so it is
        // put back to 1 for the next test.
        engine::World::Get().Reset();
        SDKs::Destroy();
        engine::Time::SetTimeScale(1);
    }

    // Appends the name to the journal when the callback runs.
    GameAdsManagerBase::Action note(const std::string& name) {
        // The name is copied because the policy keeps the callback long after the argument is
        // gone. The journal is reached through this, so a callback must not run after the fixture
        // has been destroyed.
        return [this, name] { journal.push_back(name); };
    }
    // Returns what ran since the previous take and leaves the journal empty, so each expectation
    // covers only its own step.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    FakeMediation* fake = nullptr;
    GameAdsManagerBase* ads = nullptr;
    std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

TEST_F(AdsPolicy, EveryCallbacksRunInRegistrationOrderBeforeTheOnceCallbackWhichRunsOnce) {
    using Register = std::function<void(GameAdsManagerBase&, GameAdsManagerBase::Action)>;
    struct Case {
        const char* what;
        Register addEvery;  // empty: the moment has no every-callbacks
        Register setOnce;   // empty: the moment has no once-callback
        // A pointer to a member of the base class, so one loop can raise a different event of the
        // same fake for each row.
        engine::Event<> AdsUnit::*event;
    };
    // A row with {} holds an empty std::function, which tests as false below, so that half of the
    // registration is skipped for a moment that lacks it.
    const Case cases[] = {
        {"rewarded shown", [](auto& a, auto f) { a.AddCallbackEveryShowReward(f); },
         [](auto& a, auto f) { a.SetCallbackOnceShowReward(f); }, &AdsUnit::OnRewardedVideoShownEvent},
        {"interstitial shown", [](auto& a, auto f) { a.AddCallbackEveryShowInter(f); },
         [](auto& a, auto f) { a.SetCallbackOnceShowInter(f); }, &AdsUnit::OnInterstitialShownEvent},
        {"rewarded closed",
         [](auto& a, auto f) { a.AddCallbackEveryCloseReward(f); },
         {},
         &AdsUnit::OnRewardedVideoClosedEvent},
        {"interstitial closed",
         [](auto& a, auto f) { a.AddCallbackEveryCloseInter(f); },
         {},
         &AdsUnit::OnInterstitialClosedEvent},
        {"rewarded readiness",
         [](auto& a, auto f) { a.AddCallbackEveryLoadStatusOfRewardChanged(f); },
         {},
         &AdsUnit::OnRewardedVideoReadyStatusChangedEvent},
        {"reward earned",
         {},
         [](auto& a, auto f) { a.SetCallbackOnceRewarded(f); },
         &AdsUnit::OnRewardedVideoReceivedRewardEvent},
    };
    // The rows share one policy, so earlier rows' callbacks stay registered. They cannot disturb a
    // later row, because each row raises a different event.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Names everies;
        if (c.addEvery) {
            c.addEvery(*ads, note(std::string(c.what) + " 1"));
            c.addEvery(*ads, note(std::string(c.what) + " 2"));
            everies = {std::string(c.what) + " 1", std::string(c.what) + " 2"};
        }
        if (c.setOnce) {
            // The once-callback is a single slot, not a list: the second call overwrites the
            // first, and "replaced" must not turn up in the journal.
            c.setOnce(*ads, note("replaced"));
            c.setOnce(*ads, note("once"));
        }
        // For "rewarded shown" the first raise gives "rewarded shown 1", "rewarded shown 2",
        // "once" and the second only the first two. For "reward earned" it is "once" and then
        // nothing.
        Names first = everies;
        if (c.setOnce) first.push_back("once");
        (fake->*c.event).Invoke();
        EXPECT_EQ(take(), first);
        (fake->*c.event).Invoke();
        EXPECT_EQ(take(), everies) << "the once-callback was cleared";
    }
}

TEST_F(AdsPolicy, TheShowAndCloseCallbacksOfOneKindNeverRunForTheOther) {
    ads->AddCallbackEveryShowReward(note("show reward"));
    ads->AddCallbackEveryShowInter(note("show inter"));
    ads->AddCallbackEveryCloseReward(note("close reward"));
    ads->AddCallbackEveryCloseInter(note("close inter"));
    ads->SetCallbackOnceShowReward(note("once reward"));
    ads->SetCallbackOnceShowInter(note("once inter"));
    // All six callbacks are registered before anything is raised, so one wired to the wrong kind
    // would show up in the first list or be missing from the second.
    fake->OnInterstitialShownEvent.Invoke();
    fake->OnInterstitialClosedEvent.Invoke();
    EXPECT_EQ(take(), (Names{"show inter", "once inter", "close inter"}));
    fake->OnRewardedVideoShownEvent.Invoke();
    fake->OnRewardedVideoClosedEvent.Invoke();
    EXPECT_EQ(take(), (Names{"show reward", "once reward", "close reward"}));
}

// Neither showing nor closing clears the reward slot; only the reward event does. The callback set
// before the first video is therefore still there for the second, where the first report uses it
// up.
TEST_F(AdsPolicy, APendingRewardSurvivesAVideoClosedEarlyAndIsPaidOnceByTheNextOne) {
    ads->SetCallbackOnceRewarded(note("reward"));
    fake->OnRewardedVideoShownEvent.Invoke();
    fake->OnRewardedVideoClosedEvent.Invoke();  // closed before the reward
    EXPECT_TRUE(take().empty());
    fake->OnRewardedVideoShownEvent.Invoke();
    fake->OnRewardedVideoReceivedRewardEvent.Invoke();
    fake->OnRewardedVideoReceivedRewardEvent.Invoke();  // a second report pays nothing more
    EXPECT_EQ(take(), Names{"reward"});
}

TEST_F(AdsPolicy, AOnceCallbackMayRegisterTheNextOneFromInsideItself) {
    // The policy has to empty the slot before it runs the callback. If it cleared the slot
    // afterwards, it would wipe out "second", which was registered during the call. Of the three
    // raises, the first runs "first", the second runs "second" and the third finds nothing.
    ads->SetCallbackOnceRewarded([this] {
        journal.push_back("first");
        ads->SetCallbackOnceRewarded(note("second"));
    });
    fake->OnRewardedVideoReceivedRewardEvent.Invoke();
    fake->OnRewardedVideoReceivedRewardEvent.Invoke();
    fake->OnRewardedVideoReceivedRewardEvent.Invoke();
    EXPECT_EQ(take(), (Names{"first", "second"}));
}

TEST_F(AdsPolicy, ReadinessAndShowingFollowTheUnitAndTheInterstitialCondition) {
    struct Case {
        bool rewardedReady, interReady;
        // Only interstitials ask the condition. With both units ready and condition 0, the reward
        // answer stays true while the interstitial answer turns false. A yes cannot make up for a
        // unit that is not ready.
        int condition;  // -1 none, 0 says no, 1 says yes
        bool rewardAnswer, interAnswer;
    };
    for (const Case c :
         {Case{true, true, -1, true, true}, Case{false, false, -1, false, false}, Case{true, true, 0, true, false},
          Case{true, true, 1, true, true}, Case{false, true, 1, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.rewardedReady << c.interReady << c.condition);
        fake->rewardedReady = c.rewardedReady;
        fake->interReady = c.interReady;
        fake->rewardedShows = fake->interShows = 0;
        if (c.condition < 0) {
            // Null removes the condition, so the answer rests on the unit alone.
            ads->SetAdInterstitialShowingCondition(nullptr);
        } else {
            // The case is captured by value because the policy keeps the function beyond this
            // iteration, when the loop variable no longer exists.
            ads->SetAdInterstitialShowingCondition([c] { return c.condition == 1; });
        }
        EXPECT_EQ(ads->IsRewardReady(), c.rewardAnswer);
        EXPECT_EQ(ads->IsInterReady(), c.interAnswer);
        // Both are called whatever the answers were: the policy checks readiness again when asked
        // to show, and a refused request must leave the unit's counter at 0.
        ads->ShowReward();
        ads->ShowInter();
        EXPECT_EQ(fake->rewardedShows, c.rewardAnswer ? 1 : 0);
        EXPECT_EQ(fake->interShows, c.interAnswer ? 1 : 0);
    }
}

TEST_F(AdsPolicy, WithoutTheFacadeNothingIsReadyNothingShowsAndNothingConnects) {
    // A second policy is needed because the fixture's own one was connected in the constructor,
    // while the facade still existed.
    auto* other = engine::GameObject::Create("Other")->AddComponent<GameAdsManagerBase>();
    other->_useDebug = false;
    // The unit goes with the facade, so fake must not be touched from here on. The fixture's
    // destructor calls Destroy once more, which has to be harmless without a facade.
    SDKs::Destroy();
    other->Initialize();
    EXPECT_FALSE(other->IsRewardReady());
    EXPECT_FALSE(other->IsInterReady());
    other->AddCallbackEveryShowReward(note("shown"));
    other->ShowReward();
    other->ShowInter();
    EXPECT_TRUE(take().empty());
}

TEST_F(AdsPolicy, ASecondInitializeConnectsNothingTwice) {
    // The constructor made the first call. A second connection would run the callback twice for
    // one event and give "shown", "shown".
    ads->Initialize();
    ads->AddCallbackEveryShowReward(note("shown"));
    fake->OnRewardedVideoShownEvent.Invoke();
    EXPECT_EQ(take(), Names{"shown"});
}

TEST_F(AdsPolicy, TheAdvertTimerCountsGameTimeFromEveryShowingAndClosingAndStandsStillWhileFrozen) {
    // Before the first advert the timer reads a hundred million seconds, not 0, so that "none yet"
    // is not mistaken for "just now".
    EXPECT_EQ(ads->TimeFromLastShowingOfAdsForThisSession(), 100000000.0f);
    fake->OnInterstitialShownEvent.Invoke();
    EXPECT_EQ(ads->TimeFromLastShowingOfAdsForThisSession(), 0.0f);
    fake->OnInterstitialClosedEvent.Invoke();
    // Thirty frames of 0.1 s make 3 s. The frames add up in floating point, hence the tolerance.
    StepFrames(30, 0.1);
    EXPECT_NEAR(ads->TimeFromLastShowingOfAdsForThisSession(), 3.0f, 1e-3);
    engine::Time::SetTimeScale(0);
    // The same thirty frames add nothing at time scale 0, because the timer counts scaled time.
    StepFrames(30, 0.1);
    EXPECT_NEAR(ads->TimeFromLastShowingOfAdsForThisSession(), 3.0f, 1e-3);
    engine::Time::SetTimeScale(1);
    // A rewarded video restarts the same timer that the interstitial did: ten frames later it
    // reads 1, not 4.
    fake->OnRewardedVideoShownEvent.Invoke();
    fake->OnRewardedVideoClosedEvent.Invoke();
    StepFrames(10, 0.1);
    EXPECT_NEAR(ads->TimeFromLastShowingOfAdsForThisSession(), 1.0f, 1e-3);
}

TEST_F(AdsPolicy, TheLoadingTimerRunsFromTheFirstRequestUntilAVideoIsReady) {
    // The flag is set directly, not through SetRewardedReady, so no readiness event is raised
    // before the loading starts.
    fake->rewardedReady = false;
    fake->OnStartLoadingRV.Invoke();
    StepFrames(20, 0.1);
    fake->OnStartLoadingRV.Invoke();  // the same loading period: no restart
    StepFrames(10, 0.1);
    // 20 frames and 10 frames make 3 s; a restart at the second request would have left 1 s.
    EXPECT_NEAR(ads->TimeBtwStartAndEndOfLoadingRV(), 3.0f, 1e-3);
    fake->SetRewardedReady(false);  // a failed load keeps the period open
    StepFrames(10, 0.1);
    // Ends the period at 4 s: the failed load had let ten more frames count, and the ten after
    // this line no longer do.
    fake->SetRewardedReady(true);
    StepFrames(10, 0.1);
    EXPECT_NEAR(ads->TimeBtwStartAndEndOfLoadingRV(), 4.0f, 1e-3) << "stopped when the video became ready";

    fake->rewardedReady = false;
    fake->OnStartLoadingRV.Invoke();  // a new period starts from 0
    StepFrames(5, 0.1);
    EXPECT_NEAR(ads->TimeBtwStartAndEndOfLoadingRV(), 0.5f, 1e-3);
}

// Test mode, without the placeholder panels' scene: the policy's own rules.
class TestModeAds : public AdsPolicy {
protected:
    // The base constructor has already initialized the policy with the flag off, so the flag must
    // take effect on later requests and not just during Initialize.
    TestModeAds() { ads->_useDebug = true; }
};

TEST_F(TestModeAds, ClosingThePlaceholderVideoRunsTheClosersThenTheRewardThenTheShowCallback) {
    ads->AddCallbackEveryShowReward(note("every show"));
    ads->AddCallbackEveryCloseReward(note("every close"));
    ads->SetCallbackOnceShowReward(note("once show"));
    ads->SetCallbackOnceRewarded(note("reward"));
    ads->ShowReward();
    EXPECT_EQ(take(), Names{"every show"});
    ads->CloseTestReward();
    // The order differs from a real unit's, where the once-show callback runs as the video
    // appears. Here it waits for the close and comes after the reward.
    EXPECT_EQ(take(), (Names{"every close", "reward", "once show"}));
    ads->ShowReward();
    ads->CloseTestReward();
    EXPECT_EQ(take(), (Names{"every show", "every close"})) << "both once-callbacks were cleared";
    EXPECT_EQ(fake->rewardedShows, 0) << "test mode never reaches the unit";
}

TEST_F(TestModeAds, TheReadySwitchRefusesEveryAdvertAndTellsTheLoadStatusListeners) {
    ads->AddCallbackEveryLoadStatusOfRewardChanged(note("status"));
    ads->AddCallbackEveryShowReward(note("show reward"));
    ads->AddCallbackEveryShowInter(note("show inter"));
    ads->SetCallbackOnceShowInter(note("once inter"));
    EXPECT_TRUE(ads->IsRewardReady());
    EXPECT_TRUE(ads->IsInterReady());

    // Works as a toggle: the first call makes both kinds unready, the second brings them back, and
    // each call notifies the listeners once.
    ads->TurnDebugReadingAds();
    EXPECT_EQ(take(), Names{"status"});
    EXPECT_FALSE(ads->IsRewardReady());
    EXPECT_FALSE(ads->IsInterReady());
    ads->ShowReward();
    ads->ShowInter();
    EXPECT_TRUE(take().empty()) << "nothing shows and no callback runs";

    ads->TurnDebugReadingAds();
    EXPECT_EQ(take(), Names{"status"});
    // The refused request above did not use up the once-callback, so it runs now with the first
    // interstitial that shows.
    ads->ShowInter();
    EXPECT_EQ(take(), (Names{"show inter", "once inter"}));
}

TEST_F(TestModeAds, TheInterstitialConditionCanHoldBackAPlaceholder) {
    ads->AddCallbackEveryShowInter(note("show inter"));
    // The condition is asked before the placeholder appears, so a no also keeps the show callbacks
    // silent.
    ads->SetAdInterstitialShowingCondition([] { return false; });
    ads->ShowInter();
    EXPECT_TRUE(take().empty());
    ads->SetAdInterstitialShowingCondition([] { return true; });
    ads->ShowInter();
    EXPECT_EQ(take(), Names{"show inter"});
}

}  // namespace
