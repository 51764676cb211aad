// The gate every interstitial passes (time since the latest advert, time since the game scene started,
// game level), alone on a table of cases and then through a run of the real game, whose director stamps
// the two times as adverts close.
#include <gtest/gtest.h>

#include <cstdint>

#include "ads/GameAdsManagerBase.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "support/ABTestValues.h"
#include "support/GameFixture.h"

namespace {

using tw::test::SetABParameter;

class InterstitialGate : public tw::test::GameFixture {
protected:
    void SetUp() override { gate(600, 60, 3); }
    void TearDown() override { tw::test::ResetABParameters(); }

    static void gate(std::int32_t frequency, std::int32_t delay, std::int32_t level) {
        SetABParameter(&ABTestParameters::InterstitialsFrequencyInSeconds, frequency);
        SetABParameter(&ABTestParameters::InterstitialsDelayInSeconds, delay);
        SetABParameter(&ABTestParameters::InterstitialsUnlockAtLevel, level);
    }
    static GDContainer& data() { return GDAnts::Data(); }
    static bool open() { return GDAnts::Data().IsEnableToShowInterstitial(); }
};

TEST_F(InterstitialGate, AllThreeRulesMustHold) {
    // Times are seconds before now; -1 is a stamp in the future (the clock was set back).
    struct Case {
        const char* what;
        std::int64_t sinceStart, sinceLastAdvert;  // sinceLastAdvert 0: no advert in this run
        int level;
        bool open;
    };
    const Case cases[] = {
        {"all rules hold", 60, 600, 3, true},
        {"no advert yet in this run", 60, 0, 5, true},
        {"one second short of the start delay", 59, 0, 5, false},
        {"one second short of the frequency", 3600, 599, 5, false},
        {"below the unlock level", 3600, 0, 2, false},
        {"advert stamp in the future", 3600, -1, 5, false},
        {"start stamp in the future", -1, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().TimeStartGameInTotalSeconds = clockSeconds - c.sinceStart;
        data()._timeLastShowAds = c.sinceLastAdvert == 0 ? 0 : clockSeconds - c.sinceLastAdvert;
        data().GameInfo.SetCurrentGameLevel(c.level);
        EXPECT_EQ(open(), c.open);
    }
}

TEST_F(InterstitialGate, AllZeroLetsEveryInterstitialThrough) {
    gate(0, 0, 0);
    data().TimeStartGameInTotalSeconds = clockSeconds;
    data()._timeLastShowAds = clockSeconds;
    EXPECT_TRUE(open());
}

class InterstitialGateInPlay : public InterstitialGate {
protected:
    void SetUp() override {
        BootIntoGame();  // applies the built-in A/B document
        InterstitialGate::SetUp();
        start = clockSeconds;
        data().GameInfo.SetCurrentGameLevel(5);
    }
    static GameAdsManagerBase& ads() { return *GameDirector::Instance()->AdsManager(); }
    void at(std::int64_t secondsAfterStart) { SetClock(start + secondsAfterStart); }

    std::int64_t start = 0;
};

TEST_F(InterstitialGateInPlay, TheFirstWaitsForTheStartDelayAndTheNextForTheFrequencyAfterItClosed) {
    at(59);
    EXPECT_FALSE(open());
    at(60);
    ASSERT_TRUE(open());
    ads().ShowInter();
    at(70);
    ads().CloseTestInter();
    at(669);
    EXPECT_FALSE(open());
    at(670);
    EXPECT_TRUE(open());
}

TEST_F(InterstitialGateInPlay, ARewardedVideoPostponesTheNextInterstitialToo) {
    gate(30, 0, 0);
    at(100);
    ads().ShowReward();
    at(110);
    ads().CloseTestReward();
    at(120);  // a bonus declined ten seconds after the video closed
    EXPECT_FALSE(open());
    at(140);
    EXPECT_TRUE(open());
}

TEST_F(InterstitialGateInPlay, ACrossPromotionInterstitialCountsAsAnAdvert) {
    gate(30, 0, 0);
    at(100);
    ads().OnEveryInterShownPromix.Invoke();
    at(129);
    EXPECT_FALSE(open());
    at(130);
    EXPECT_TRUE(open());
}

}  // namespace
