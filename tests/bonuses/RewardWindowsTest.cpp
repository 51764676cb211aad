// The reward windows as the player meets them: a request opens the window, the choices are tapped on
// the real buttons, the video is the placeholder advert that pays once it is closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "balance/TimeScaleManager.h"
#include "bonuses/BonusGame.h"
#include "bonuses/UIMagicAnthillButton.h"
#include "bonuses/UIRewardWindowDataOfflineBonus.h"
#include "bonuses/UITimerOfBonus.h"
#include "core/BoxInfoForFactory.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "factory/Factory.h"

namespace tw::test {
namespace {

// Opens reward windows, taps their choices and compares money, game speed and open windows before
// and after. The level and the leave time go into the saved game and the A/B values into `params`
// before Boot(), since the start-up offer and the scene read them. A window then comes from Open()
// or, for the offline earnings, from the game itself a moment after the start. The normal choice
// pays at the tap, while the video pays when FinishVideo() closes the placeholder advert. Text()
// reads a label and gives a visible marker where the window has none, so that a comparison fails
// instead of crashing.
std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }

// Helpers shared by the reward tests. Those that change `params` or the leave time belong before
// Boot(), the ones that open or tap windows after it.
class RewardWindowTest : public BonusGame {
protected:
    // Interstitials after every declined bonus, from a minute into the game and game level 1.
    void DueInterstitialsAfterAMinute() {
        params.InterstitialsLevelUp = params.InterstitialsSellAllBoxes = true;
        // The same 60 s serve as the delay from the start and as the gap between two adverts, so
        // moving the clock 61 s on satisfies both.
        params.InterstitialsFrequencyInSeconds = params.InterstitialsDelayInSeconds = 60;
        params.InterstitialsUnlockAtLevel = 1;
    }

    // Opens the window (unless the game opened it on its own) and lets it show.
    UIRewardWindow* Open(WindowId id) {
        windows->RequestToShowWindow(id);
        // The window manager opens a requested window on the next frame.
        Step();
        // Not an ASSERT, because fatal assertions cannot be used in a function that returns a
        // value. Callers check the pointer when they need to.
        EXPECT_EQ(windows->CurrentWindow(), id);
        return Window(id);
    }

    // Taps the normal choice of whichever group is shown.
    void TapNormal(UIRewardWindow& window) {
        // The two layouts have a normal button each, and a tap on the hidden one would not reach
        // it.
        Tap(window._rootWithAds->ActiveSelf() ? window._withoutAds_1->gameObject()
                                              : window._withoutAds_2->gameObject());
    }
    void TapVideoAndWatch(UIRewardWindow& window) {
        Tap(window._withAds->gameObject());
        EXPECT_TRUE(VideoShown());
        // Closing the advert earns the reward; the frame after it lets a follow-up window open.
        FinishVideo();
        Step();
    }

    // Stamps a leave time in the past and puts the clock back: at 10,000 with 3,660 s away the
    // stamp is 6,340 and the clock ends at 10,000 again.
    void SetAway(std::int64_t seconds) {
        SetClock(clockSeconds - seconds);
        Info().FixTimeOfLeave();
        SetClock(clockSeconds + seconds);
    }
};

// Need(2) is 1,600 at multiplier 1; Need(0) is 0, the requirement of the level after -1.
struct GrantCase {
    const char* name;
    WindowId id;
    // The amounts follow from the requirement of the level after this one.
    int level;
    // At 1000 the amounts become so small that the floor of $10 applies.
    float xpMultiplier;
    std::int64_t away;  // seconds since the game was left; the offline window opens on its own
    const char* normalText;
    const char* rewardedText;
    // The two sums differ for the level-up reward, which adds to the current money and leaves the
    // lifetime money alone.
    double normalCurrent, normalAll;      // what the normal choice adds to current and lifetime money
    double rewardedCurrent, rewardedAll;  // and the video
    // True for the _v2 window, whose buttons name no amount, so the sum is confirmed afterwards.
    bool rewardedShowsGotMoney;
    const char* event;  // the analytics event of the video
};

// With Need(2) at 1,600 the level-up pays a quarter or a half (400, 800) and the golden ant a
// fifth or two fifths (320, 640). The offline video doubles the normal amount; 90,000 s away pays
// the same as 7,200 s, which shows the cap.
const GrantCase kGrants[] = {
    {"LevelUp", WindowId::BonusLevelUp, 1, 1, 0, "+$400", "+$800", 400, 0, 800, 0, false, "bonus_double_uplevel"},
    {"LevelUpZeroRequirement", WindowId::BonusLevelUp, -1, 1, 0, "+$10", "+$10", 10, 0, 10, 0, false,
     "bonus_double_uplevel"},
    {"LevelUpFloor", WindowId::BonusLevelUp, 1, 1000, 0, "+$10", "+$10", 10, 0, 10, 0, false, "bonus_double_uplevel"},
    {"GoldenAnt", WindowId::BonusGoldenAnt, 1, 1, 0, "+$320", "+$640", 320, 320, 640, 640, false,
     "bonus_double_goldenant"},
    {"GoldenAntZeroRequirement", WindowId::BonusGoldenAnt, -1, 1, 0, "+$20", "+$40", 20, 20, 40, 40, false,
     "bonus_double_goldenant"},
    {"GoldenAntFloor", WindowId::BonusGoldenAnt, 1, 1000, 0, "+$10", "+$10", 10, 10, 10, 10, false,
     "bonus_double_goldenant"},
    {"GoldenAntV2", WindowId::BonusGoldenAnt_v2, 1, 1, 0, "No thanks", "Activate", 0, 0, 640, 640, true,
     "bonus_double_goldenant"},
    {"OfflineHalf", WindowId::BonusOffline, 1, 1, 3660, "+$800", "+$1,600", 800, 800, 1600, 1600, false,
     "bonus_double_offline"},
    {"OfflineFull", WindowId::BonusOffline, 1, 1, 7200, "+$1,600", "+$3,200", 1600, 1600, 3200, 3200, false,
     "bonus_double_offline"},
    {"OfflineCapped", WindowId::BonusOffline, 1, 1, 90000, "+$1,600", "+$3,200", 1600, 1600, 3200, 3200, false,
     "bonus_double_offline"},
};

// Takes a pair of a case and a flag for the video, so each row of the table is played once with
// either choice.
class RewardGrantTest : public RewardWindowTest, public ::testing::WithParamInterface<std::tuple<GrantCase, bool>> {};

TEST_P(RewardGrantTest, TheWindowOffersAndPaysItsAmounts) {
    const auto& [c, rewarded] = GetParam();
    // Set before Boot(), which hands `params` to the A/B engine.
    params.XpMultiplier = c.xpMultiplier;
    Info().SetCurrentGameLevel(c.level);
    // The offline offer is made at the start from the saved leave time, so the absence has to be
    // in place by then.
    if (c.away > 0) SetAway(c.away);
    Boot();
    UIRewardWindow* window = nullptr;
    if (c.away > 0) {
        Run(0.5);  // the bonus controller offers it after a moment
        ASSERT_EQ(windows->CurrentWindow(), c.id);
        window = Window(c.id);
    } else {
        window = Open(c.id);
    }
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->_rootWithAds->ActiveSelf());
    // The hidden group's label is filled as well, so the layouts can be swapped while the window
    // is open.
    EXPECT_FALSE(window->_rootWithoutAds->ActiveSelf());
    EXPECT_EQ(Text(window->_priceWithoutAds_1), c.normalText);
    EXPECT_EQ(Text(window->_priceWithoutAds_2), c.normalText);
    EXPECT_EQ(Text(window->_priceWithAds), c.rewardedText);

    // Taken just before the choice, so the checks measure what this one grant adds.
    const double current = Info().CurrentMoney(), all = Info().AllMoney();
    if (rewarded) {
        Tap(window->_withAds->gameObject());
        EXPECT_NE(windows->CurrentWindow(), c.id) << "the window closes as the video starts";
        EXPECT_DOUBLE_EQ(Info().CurrentMoney(), current) << "nothing is paid before the video has earned it";
        FinishVideo();
        Step();
        EXPECT_DOUBLE_EQ(Info().CurrentMoney() - current, c.rewardedCurrent);
        EXPECT_DOUBLE_EQ(Info().AllMoney() - all, c.rewardedAll);
        // Where no confirmation is expected, GotMoney must not be the open window after the
        // payment.
        EXPECT_EQ(windows->CurrentWindow() == WindowId::GotMoney, c.rewardedShowsGotMoney);
        EXPECT_TRUE(Logged(std::string("AnalyticManager>> send EVENT: ") + c.event));
    } else {
        TapNormal(*window);
        EXPECT_DOUBLE_EQ(Info().CurrentMoney() - current, c.normalCurrent);
        EXPECT_DOUBLE_EQ(Info().AllMoney() - all, c.normalAll);
        // Declining opens nothing afterwards, not even the confirmation of the window variant that
        // has one for its video.
        EXPECT_EQ(windows->CurrentWindow(), WindowId::None);
        // The event belongs to the video, so the normal choice must not send it.
        EXPECT_FALSE(Logged(std::string("AnalyticManager>> send EVENT: ") + c.event));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RewardGrantTest, ::testing::Combine(::testing::ValuesIn(kGrants), ::testing::Bool()),
                         [](const auto& test) {
                             // Builds names such as GoldenAntV2Video. The framework wants them
                             // unique and free of spaces and punctuation.
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) ? "Video" : "Normal");
                         });

// One choice in a speed window; an `xSpeed` of 1 means that no boost is started.
struct SpeedCase {
    const char* name;
    WindowId id;
    bool rewarded;
    const char* normalText;
    const char* rewardedText;
    float xSpeed;
};

// The classic window gives a smaller boost for declining, the _v2 window gives none: its normal
// button is a plain refusal.
const SpeedCase kSpeeds[] = {
    {"ClassicNormal", WindowId::BonusMagicAnthill, false, "Speed x1.7", "Speed x2.4", 1.7f},
    {"ClassicVideo", WindowId::BonusMagicAnthill, true, "Speed x1.7", "Speed x2.4", 2.4f},
    {"NewPopupDeclined", WindowId::BonusMagicAnthill_v2, false, "No thanks", "Activate", 1.0f},
    {"NewPopupVideo", WindowId::BonusMagicAnthill_v2, true, "No thanks", "Activate", 2.4f},
};

class MagicAnthillWindowTest : public RewardWindowTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MagicAnthillWindowTest, TheChoiceSetsTheGameSpeedForThreeMinutes) {
    const SpeedCase& c = GetParam();
    Boot(/*keepProduction=*/true);  // the game speed's manager lives with the production
    UIRewardWindow* window = Open(c.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window->_priceWithoutAds_1), c.normalText);
    EXPECT_EQ(Text(window->_priceWithAds), c.rewardedText);
    // The offer on screen promises the video's factor too.
    auto* offer = Find<UIMagicAnthillButton>("MagicAnthillButton");
    ASSERT_NE(offer, nullptr);
    // The label sits on the offer's button, not in the window, and has to agree with the factor
    // the video grants.
    EXPECT_EQ(offer->_button->gameObject().Find("Label")->GetComponent<engine::Text>()->GetText(), "x2.4");
    if (c.rewarded) {
        TapVideoAndWatch(*window);
    } else {
        TapNormal(*window);
    }
    auto* speed = director->TimeScaleManager();
    EXPECT_FLOAT_EQ(speed->XSpeed(), c.xSpeed);
    EXPECT_EQ(speed->IsSpeedUp(), c.xSpeed != 1.0f);
    // A refusal starts no boost, so there is no countdown to follow.
    if (c.xSpeed == 1.0f) return;
    auto* countdown = Find<UITimerOfBonus>("SpeedBoostTimer");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->gameObject().ActiveSelf());
    // The frame run after the video may already have taken a little off the three minutes.
    EXPECT_THAT(Text(countdown->_time), ::testing::AnyOf("3:00", "2:59"));
    // Half a second before the end the boost still holds; one more second takes it to 180.5 s,
    // past the end.
    Run(179.5);
    EXPECT_TRUE(speed->IsSpeedUp());
    Run(1);
    EXPECT_FLOAT_EQ(speed->XSpeed(), 1.0f);
    EXPECT_FALSE(countdown->gameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Windows, MagicAnthillWindowTest, ::testing::ValuesIn(kSpeeds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RewardWindowTest, ClearFactorySellsTheDockForThirtyOrSixtyPercentAndDecliningMayShowAnInterstitialAfterThePay) {
    DueInterstitialsAfterAMinute();
    Info().SetCurrentGameLevel(3);
    Boot();
    auto* factory = engine::World::Get().FindObjectOfType<Factory>(true);
    ASSERT_NE(factory, nullptr);
    // Four boxes at 250 make a dock worth 1,000, so the percentages are easy to read off. Used
    // twice, because each sale empties the dock.
    auto fill = [&] {
        for (int i = 0; i < 4; ++i) factory->AddBox(BoxInfoForFactory(0, 250));
    };
    // Money is never negative here, so -1 cannot pass for a real reading if no interstitial comes.
    double moneyAtInterstitial = -1;
    // Captures the money at the moment the interstitial shows, which proves the order of payment
    // and advert.
    ads->AddCallbackEveryShowInter([&] { moneyAtInterstitial = Info().AllMoney(); });

    fill();
    UIRewardWindow* window = Open(WindowId::BonusClearFactory);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window->_priceWithoutAds_1), "30%<size=22> of the cost");
    EXPECT_EQ(Text(window->_priceWithAds), "60%<size=22> of the cost");
    double all = Info().AllMoney();
    TapVideoAndWatch(*window);
    // The share is a float, and 0.6f widened to double is not exactly 0.6. Writing 600 here would
    // miss the paid sum by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(Info().AllMoney() - all, 1000 * static_cast<double>(0.6f));
    EXPECT_TRUE(Info().BoxInfoForFactory.empty());

    // The game scene started a minute ago and no advert closed since: an interstitial is due.
    SetClock(clockSeconds + 61);
    // The video closed above counts as an advert; clearing its time keeps it from holding the
    // interstitial back.
    GDAnts::Data()._timeLastShowAds = 0;
    fill();
    window = Open(WindowId::BonusClearFactory);
    all = Info().AllMoney();
    TapNormal(*window);
    // The same widening as above, with the smaller share.
    EXPECT_DOUBLE_EQ(Info().AllMoney() - all, 1000 * static_cast<double>(0.3f));
    EXPECT_DOUBLE_EQ(moneyAtInterstitial, Info().AllMoney()) << "the sale is credited before the interstitial";
    EXPECT_TRUE(Info().BoxInfoForFactory.empty());
}

TEST_F(RewardWindowTest, DecliningTheOfflineEarningsNeverShowsAnInterstitial) {
    DueInterstitialsAfterAMinute();
    Info().SetCurrentGameLevel(3);
    // 3,660 s away is enough for the offline window to open on its own after the boot.
    SetAway(3660);
    Boot();
    // Puts the interstitial past its 60 s before the offline window is answered, so a zero count
    // is not simply due to it being too early.
    SetClock(clockSeconds + 61);
    int interstitials = 0;
    ads->AddCallbackEveryShowInter([&] { ++interstitials; });
    Run(0.5);
    ASSERT_EQ(windows->CurrentWindow(), WindowId::BonusOffline);
    TapNormal(*Window(WindowId::BonusOffline));
    EXPECT_EQ(interstitials, 0);

    // The same moment, declining the level-up reward does show one.
    Open(WindowId::BonusLevelUp);
    TapNormal(*Window(WindowId::BonusLevelUp));
    // Confirms that an interstitial was due all along and that the offline window was what held it
    // back.
    EXPECT_EQ(interstitials, 1);
}

TEST_F(RewardWindowTest, TheLayoutFollowsTheVideosReadinessWhileTheWindowIsOpenAndTheGrantPaysWhatItShows) {
    Info().SetCurrentGameLevel(1);
    SetAway(3660);
    Boot();
    Run(0.5);
    UIRewardWindow* window = Window(WindowId::BonusOffline);
    ASSERT_EQ(windows->CurrentWindow(), WindowId::BonusOffline);
    ASSERT_TRUE(window->_rootWithAds->ActiveSelf());
    // This label belongs to the hidden layout and is already filled with the amount for 3,660 s.
    EXPECT_EQ(Text(window->_priceWithoutAds_2), "+$800");

    // A minute later the texts are rebuilt with the new amount as the video stops being ready.
    SetClock(clockSeconds + 708);
    // No frame is run afterwards: the open window reacts to the change of readiness within the
    // call.
    ToggleReady();
    EXPECT_FALSE(window->_rootWithAds->ActiveSelf());
    EXPECT_TRUE(window->_rootWithoutAds->ActiveSelf());
    // The absence is now 3,660 + 708 = 4,368 s, which raises the normal amount from 800 to 960.
    EXPECT_EQ(Text(window->_priceWithoutAds_2), "+$960");
    ToggleReady();
    EXPECT_TRUE(window->_rootWithAds->ActiveSelf());
    // Back to the layout without a video, whose button is tapped below. The clock has not moved,
    // so the amount stays at 960.
    ToggleReady();

    // Later still the window pays what it shows, not what the time away would now give.
    SetClock(clockSeconds + 600);
    const double all = Info().AllMoney();
    Tap(window->_withoutAds_2->gameObject());
    // Another 600 s have passed without a change of layout, so the amount was not worked out
    // again.
    EXPECT_DOUBLE_EQ(Info().AllMoney() - all, 960);
}

TEST_F(RewardWindowTest, AVideoClosedBeforeItsRewardPaysNothingAndTheNextVideoPaysOnlyItsOwnReward) {
    Info().SetCurrentGameLevel(1);
    Boot();
    UIRewardWindow* window = Open(WindowId::BonusGoldenAnt);
    Tap(window->_withAds->gameObject());
    ASSERT_TRUE(VideoShown());
    // Ends the advert without earning it, unlike FinishVideo().
    ads->CloseTestReward(/*watchedToTheEnd=*/false);
    Step();
    EXPECT_DOUBLE_EQ(Info().AllMoney(), 0) << "closed early";
    EXPECT_EQ(windows->CurrentWindow(), WindowId::None) << "and the window is gone";

    // The level-up window's video replaces the golden ant's pending reward.
    window = Open(WindowId::BonusLevelUp);
    // The level-up reward goes to the current money alone. The golden ant's 640 would also raise
    // the lifetime money, so the two sums show which reward was paid.
    const double current = Info().CurrentMoney();
    TapVideoAndWatch(*window);
    EXPECT_DOUBLE_EQ(Info().CurrentMoney() - current, 800);
    EXPECT_DOUBLE_EQ(Info().AllMoney(), 0) << "the golden ant's reward was never earned";
    // Closes the advert a second time with no new video started, so there is no reward left to
    // pay.
    FinishVideo();
    EXPECT_DOUBLE_EQ(Info().CurrentMoney() - current, 800) << "a reward is paid once";
}

// The three ways the player can deal with the offline window; closing the video early counts as an
// answer too, though it pays nothing.
enum class OfflineAnswer { Normal, VideoWatched, VideoClosedEarly };

std::string AnswerName(OfflineAnswer answer) {
    switch (answer) {
        case OfflineAnswer::Normal: return "Normal";
        case OfflineAnswer::VideoWatched: return "VideoWatched";
        case OfflineAnswer::VideoClosedEarly: return "VideoClosedEarly";
    }
    // Needed for a value outside the enumerators, as the function has to return something on that
    // path.
    return "";
}

class OfflineAnsweredTest : public RewardWindowTest, public ::testing::WithParamInterface<OfflineAnswer> {
protected:
    // The game scene again, as the console's Apply and the reload key load it.
    void ReloadGameScene() {
        // The load is requested here and carried out by the following Step(), unlike
        // LoadSceneNow() in the boot.
        engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
        Step();
        // The reload brings a new director, so the pointers from the previous scene must not be
        // used any longer.
        windows = GameDirector::Instance()->UIWindowSystem();
        ads = GameDirector::Instance()->AdsManager();
        // Longer than the half second the start-up offer takes, so an offer that came back would
        // be seen.
        Run(1);
    }
};

TEST_P(OfflineAnsweredTest, AnAnsweredOfferIsNotMadeAgainForTheSameAbsence) {
    Info().SetCurrentGameLevel(1);
    SetAway(3660);
    Boot();
    Run(0.5);
    ASSERT_EQ(windows->CurrentWindow(), WindowId::BonusOffline);
    UIRewardWindow& window = *Window(WindowId::BonusOffline);
    const double all = Info().AllMoney();
    if (GetParam() == OfflineAnswer::Normal) {
        // Pays at once, without an advert.
        TapNormal(window);
    } else {
        Tap(window._withAds->gameObject());
        ads->CloseTestReward(/*watchedToTheEnd=*/GetParam() == OfflineAnswer::VideoWatched);
        Step();
    }
    const double paid = Info().AllMoney() - all;
    // For 3,660 s away: 800 for the normal choice, double for the whole video and nothing for one
    // closed early.
    EXPECT_DOUBLE_EQ(paid, GetParam() == OfflineAnswer::Normal         ? 800
                           : GetParam() == OfflineAnswer::VideoWatched ? 1600
                                                                       : 0);

    // Loads the scene twice, so that a reload which itself brought the old absence back would be
    // caught by the next one.
    for (int reload = 0; reload < 2; ++reload) {
        ReloadGameScene();
        EXPECT_EQ(windows->CurrentWindow(), WindowId::None) << reload;
        // Also looks in the queue, where the offer could be waiting without being the current
        // window.
        EXPECT_FALSE(Queued(WindowId::BonusOffline)) << reload;
    }

    // The next absence is offered on its own, from the moment the last one was answered.
    engine::Application::SetPaused(true);
    Step();
    // A new absence of the same length, spent while the game is paused.
    SetClock(clockSeconds + 3660);
    engine::Application::SetPaused(false);
    Step();
    Run(0.5);
    ASSERT_EQ(windows->CurrentWindow(), WindowId::BonusOffline);
    // 800 is the amount for 3,660 s. Had the first absence been counted again, the total of over
    // 7,200 s would read +$1,600.
    EXPECT_EQ(Text(Window(WindowId::BonusOffline)->_priceWithoutAds_1), "+$800");
}

INSTANTIATE_TEST_SUITE_P(Answers, OfflineAnsweredTest,
                         ::testing::Values(OfflineAnswer::Normal, OfflineAnswer::VideoWatched,
                                           OfflineAnswer::VideoClosedEarly),
                         [](const auto& test) { return AnswerName(test.param); });

TEST_F(RewardWindowTest, TheLevelUpWindowVibratesEachTimeItIsShownAndNoRewardWindowDoesAtStart) {
    // The counter is static and keeps running from test to test, so the checks compare with its
    // value at the start.
    const int before = GameDirector::VibrationRequests();
    Boot();
    Run(1);
    EXPECT_EQ(GameDirector::VibrationRequests(), before);
    for (int showing = 1; showing <= 2; ++showing) {
        // Tapping the normal choice closes the window, so the second pass is a real new showing
        // and not a window left open.
        TapNormal(*Open(WindowId::BonusLevelUp));
        EXPECT_EQ(GameDirector::VibrationRequests(), before + showing);
    }
    TapNormal(*Open(WindowId::BonusGoldenAnt));
    // Still two: showing the golden ant's window adds no vibration.
    EXPECT_EQ(GameDirector::VibrationRequests(), before + 2);
}

}  // namespace
}  // namespace tw::test
