// When the bonuses are offered, on the headless clock: the timed offers in their shared place, the
// golden ant's walks, the money boost and its renewal, the countdowns and the offline offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/TimeScaleManager.h"
#include "bonuses/BonusGame.h"
#include "bonuses/UIBonuses.h"
#include "bonuses/UIBoostMoneyButton.h"
#include "bonuses/UIClearFactoryButton.h"
#include "bonuses/UIGoldenAnt.h"
#include "bonuses/UIMagicAnthillButton.h"
#include "bonuses/UIRewardWindowDataOfflineBonus.h"
#include "bonuses/UITimerOfBonus.h"
#include "core/BoxInfoForFactory.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "factory/FactoryManager.h"

namespace tw::test {
namespace {

// Checks when bonus offers appear and end by stepping the headless clock and reading the offers'
// own state. A test first sets `params` and the saved game, then calls Boot(), which loads the
// scene with them and looks up the widgets. Run() or Appearances() then moves time on in
// quarter-second frames, and the noted times are compared with the configured delays, show times
// and frequencies. The saved game is static and outlives a Restart(), while the widget pointers
// belong to the scene just booted, so a second boot in one test goes through Restart() and Boot()
// again.
class BonusTimingsTest : public BonusGame {
protected:
    // Hides the base class's Boot() so that the widget pointers are looked up afresh in the newly
    // loaded scene. Use them only after this call.
    void Boot(bool keepProduction = false) {
        BonusGame::Boot(keepProduction);
        // Offers are hidden until they are due, so the lookups pass true to find inactive objects
        // as well.
        magic = Find<UIMagicAnthillButton>("MagicAnthillButton");
        clear = Find<UIClearFactoryButton>("ClearFactoryButton");
        ant = engine::World::Get().FindObjectOfType<UIGoldenAnt>(true);
        boost = engine::World::Get().FindObjectOfType<UIBoostMoneyButton>(true);
        ASSERT_TRUE(magic && clear && ant && boost);
    }

    // Replaces the dock's content instead of adding to it: 99 boxes followed by a call with 100
    // leaves 100, not 199. The dock is part of the static saved game, so this works before Boot().
    static void StoreBoxes(int count) {
        auto& dock = Info().BoxInfoForFactory;
        dock.assign(static_cast<std::size_t>(count), BoxInfoForFactory(0, 10));
    }

    // Runs in quarter seconds and notes the times at which `shown` turns true.
    template <typename Shown>
    std::vector<double> Appearances(double seconds, Shown shown) {
        // Holds the seconds since the call, not since the boot; a test that ran the clock
        // beforehand has to add that time itself.
        std::vector<double> at;
        // An offer that is already up at the start is not an appearance; it has to go away and
        // come back to be noted.
        bool was = shown();
        // A quarter is exact in binary, so `t` gathers no rounding error, and the small margin
        // keeps the last step in: 60 seconds gives 240 steps.
        for (double t = 0.25; t <= seconds + 1e-9; t += 0.25) {
            Run(0.25);
            const bool now = shown();
            // Notes the change from hidden to shown, so an offer that stays up for ten seconds, or
            // 40 frames, gives one entry.
            if (now && !was) at.push_back(t);
            was = now;
        }
        return at;
    }

    // Not owned: the scene's objects hold these components. They are null until Boot() has run.
    UIMagicAnthillButton* magic = nullptr;
    UIClearFactoryButton* clear = nullptr;
    UIGoldenAnt* ant = nullptr;
    UIBoostMoneyButton* boost = nullptr;
};

// Boots once with 99 boxes and once with 100, so that the two passes differ by the one box that
// reaches the threshold.
TEST_F(BonusTimingsTest, TheClearFactoryOfferComesAtAHundredStoredBoxesForTenSecondsThenNotForTwoMinutes) {
    // The magic anthill shares the place with this offer and could delay it, so it is switched
    // off.
    params.SpeedBoostBonus = false;
    for (int boxes : {99, 100}) {
        SCOPED_TRACE(boxes);
        // Filled before the boot; with production off the count then stays put for the whole run.
        StoreBoxes(boxes);
        Boot();
        // First check ten seconds after the start, then every ten seconds; after an offer, 120 s later.
        const auto at = Appearances(300, [&] { return clear->IsRunButton(); });
        if (boxes == 99) {
            EXPECT_TRUE(at.empty());
        } else {
            // Offers are due at 10, 130 and 250 s; the fourth would come at 370 s, after the 300 s
            // watched.
            ASSERT_EQ(at.size(), 3u);
            for (std::size_t i = 0; i < at.size(); ++i)
                EXPECT_NEAR(at[i], 10 + 120.0 * static_cast<double>(i), 0.6) << i;
        }
        // The next pass boots again and needs an empty world with its scenes registered.
        Restart();
    }
}

TEST_F(BonusTimingsTest, TheClearFactoryOfferStaysTenSecondsOfRealTimeAndItsRingDrains) {
    params.SpeedBoostBonus = false;
    StoreBoxes(100);
    Boot();
    // One frame past the ten-second check, so the offer is up and its ring still almost full.
    Run(10.25);
    ASSERT_TRUE(clear->IsRunButton());
    EXPECT_NEAR(clear->_filling->FillAmount(), 1.0, 0.03);
    Run(5);
    // Half of the ten seconds has gone, so half of the ring is left.
    EXPECT_NEAR(clear->_filling->FillAmount(), 0.5, 0.03);
    // The game stands still behind an advert, but the offer runs out on time.
    engine::Time::SetTimeScale(0);
    // Twenty frames of 0.25 s are five more real seconds, which completes the ten. With the scale
    // at 0 game time does not move, so a countdown on game time would leave the offer up.
    StepFrames(20, 0.25);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(clear->IsRunButton());
}

TEST_F(BonusTimingsTest, TheTwoTimedOffersShareTheirPlaceAndNeverShowTogether) {
    // Due at 15 s, in the middle of the clear-factory offer. The 400 s frequency keeps a second
    // magic anthill offer out of the 140 s watched.
    params.SpeedBoostBonusStartDelayInSecond = 15;
    params.SpeedBoostBonusShowTimeInSecond = 15;
    params.SpeedBoostBonusFrequencyInSecond = 400;
    StoreBoxes(100);
    Boot();
    bool together = false;
    const auto magicAt = Appearances(140, [&] {
        // The probe runs on each frame, so it also watches for an overlap; once `together` is true
        // it stays true.
        together = together || (magic->IsRunButton() && clear->IsRunButton());
        return magic->IsRunButton();
    });
    EXPECT_FALSE(together);
    // The clear-factory offer holds the place from 10 s to 20 s; the magic anthill waits for it, and
    // at 130 s the clear factory finds the place free again.
    ASSERT_EQ(magicAt.size(), 1u);
    EXPECT_GT(magicAt[0], 20);
    EXPECT_LE(magicAt[0], 21.5);
    // At 140 s the offer that came up at about 130 s is still within its ten seconds.
    EXPECT_TRUE(clear->IsRunButton());
}

TEST_F(BonusTimingsTest, TheMagicAnthillIsOfferedOnlyWithAReadyVideoAndNoRunningSpeedBoost) {
    params.SpeedBoostBonusStartDelayInSecond = 5;
    params.SpeedBoostBonusShowTimeInSecond = 10;
    params.SpeedBoostBonusFrequencyInSecond = 60;
    // The time scale manager is part of the production, so that has to keep running here.
    Boot(/*keepProduction=*/true);
    director->TimeScaleManager()->SpeedUpX2();
    ToggleReady();  // no video either
    // The boost ends after 180 s, so in the last 20 s the missing video alone holds the offer
    // back.
    EXPECT_TRUE(Appearances(200, [&] { return magic->IsRunButton(); }).empty()) << "no video, then a boost";
    ToggleReady();
    // Started before another frame runs, so the offer cannot slip in between the video becoming
    // ready and the new boost.
    director->TimeScaleManager()->SpeedUpX4();
    // Polled every second; the boost ends 180 s after it started.
    const auto at = Appearances(260, [&] { return magic->IsRunButton(); });
    // One offer just after 180 s and one 60 s later; a third would be due at about 300 s, beyond
    // the 260 s watched.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GT(at[0], 180);
    EXPECT_LE(at[0], 181.5);
    EXPECT_NEAR(at[1] - at[0], 60, 0.3);
}

TEST_F(BonusTimingsTest, TheMagicAnthillIsNeverOfferedWithItsSwitchOff) {
    params.SpeedBoostBonus = false;
    // With a delay of one second the offer would be due early in the minute watched, so its
    // absence comes from the switch.
    params.SpeedBoostBonusStartDelayInSecond = 1;
    Boot();
    EXPECT_TRUE(Appearances(60, [&] { return magic->IsRunButton(); }).empty());
}

TEST_F(BonusTimingsTest, TheNewPopupTypeTapsOpenTheSecondWindowVariants) {
    // Type 2 alone leads to the _v2 windows; types 1 and 3 open the classic ones.
    for (int popupType : {1, 2, 3}) {
        SCOPED_TRACE(popupType);
        params.PopupType = popupType;
        params.SpeedBoostBonusStartDelayInSecond = 1;
        // Late enough that the magic anthill's part of the test is over before the ant sets out.
        params.GoldenAntBonusStartDelayInSecond = 30;
        Boot();
        Run(1.5);
        ASSERT_TRUE(magic->IsRunButton());
        Tap(magic->_button->gameObject());
        EXPECT_FALSE(magic->IsRunButton());
        EXPECT_EQ(windows->CurrentWindow(),
                  popupType == 2 ? WindowId::BonusMagicAnthill_v2 : WindowId::BonusMagicAnthill);
        windows->RequestToHideCurrentWindow();  // the open window would take the tap meant for the ant
        Run(34);                                // half way across the screen
        ASSERT_TRUE(ant->IsShown());
        // The ant moves, and Tap() aims at the position its target has at this moment.
        Tap(*ant->_target);
        EXPECT_FALSE(ant->IsShown());
        EXPECT_EQ(windows->CurrentWindow(), popupType == 2 ? WindowId::BonusGoldenAnt_v2 : WindowId::BonusGoldenAnt);
        Restart();
    }
}

TEST_F(BonusTimingsTest, TheGoldenAntWalksForItsShowTimeWhileAVideoIsReadyAndComesBackAfterItsFrequency) {
    params.GoldenAntBonusStartDelayInSecond = 20;
    params.GoldenAntBonusShowTimeInSecond = 8;
    params.GoldenAntBonusFrequencyInSecond = 30;
    params.SpeedBoostBonus = false;
    Boot();
    EXPECT_FLOAT_EQ(ant->WalkSpeed(), 2.0f);  // the 16-second walk in 8 seconds
    std::vector<double> hidden;
    bool was = false;
    std::vector<double> shown;
    // Stepped by hand instead of through Appearances(), because the video's readiness changes on
    // the way and the hiding times are needed too.
    for (double t = 0.25; t <= 130; t += 0.25) {
        // The exact comparison works because `t` is a sum of quarters: 70 is reached after exactly
        // 280 steps. The switch comes before the step, so that frame already runs without a video.
        if (t == 70) ToggleReady();  // not ready from 70 s to 100 s
        if (t == 100) ToggleReady();
        Run(0.25);
        if (ant->IsShown() && !was) shown.push_back(t);
        if (!ant->IsShown() && was) hidden.push_back(t);
        was = ant->IsShown();
    }
    // Shown at 20, hidden at 28, next attempt at 58; the attempt at 96 waits for the video till 100.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[0], 20, 0.3);
    EXPECT_NEAR(hidden[0], 28, 0.3);
    EXPECT_NEAR(shown[1], 58, 0.3);
    // The third walk may not begin before the video is back, and has to begin within 1.5 s of it.
    // A fourth would fall after the 130 s watched.
    EXPECT_GE(shown[2], 100);
    EXPECT_LE(shown[2], 101.5);
}

// The expected speed is 16 divided by the show time, as the walk takes 16 s at speed 1.
struct ShowTimeCase {
    int showTime;
    float walkSpeed;
};

class GoldenAntShowTimeTest : public BonusTimingsTest, public ::testing::WithParamInterface<ShowTimeCase> {};

TEST_P(GoldenAntShowTimeTest, TheWalkSpansTheShowTimeAndANonPositiveShowTimeFallsBackToTheWalksLength) {
    params.GoldenAntBonusShowTimeInSecond = GetParam().showTime;
    params.GoldenAntBonus = false;  // the speed is set even with the ant off
    Boot();
    EXPECT_FLOAT_EQ(ant->WalkSpeed(), GetParam().walkSpeed);
    // With the ant switched off it must not appear, whatever its show time is.
    EXPECT_TRUE(Appearances(200, [&] { return ant->IsShown(); }).empty());
}

// 16 / 32 = 0.5 and 16 / 5 = 3.2. Zero and -4 cannot be divided by sensibly, so they keep speed 1.
INSTANTIATE_TEST_SUITE_P(ShowTimes, GoldenAntShowTimeTest,
                         ::testing::Values(ShowTimeCase{16, 1}, ShowTimeCase{32, 0.5f}, ShowTimeCase{5, 3.2f},
                                           ShowTimeCase{0, 1}, ShowTimeCase{-4, 1}));

TEST_F(BonusTimingsTest, TheMoneyBoostDoublesTruckIncomeAndItsRenewalStartsAFreshLongerBoost) {
    params.GoldenButtonTop = true;
    params.MultiplierGoldenBonusSecondRVOn = true;
    // The renewed boost lasts 1.5 times the first one: 300 s becomes 450 s.
    params.MultiplierGoldenBonusSecondRVValue = 1.5f;
    params.SpeedBoostBonus = false;
    params.GoldenAntBonus = false;
    Boot();
    FactoryManager* factory = director->FactoryManager();
    UIMoneyBoostButtonRoot* root = boost->TargetRoot();
    // GoldenButtonTop selects which of the two roots carries the offer; the test without renewal
    // covers the bottom one.
    ASSERT_EQ(root, boost->_rootOfButtonTop.get());
    ASSERT_TRUE(boost->IsOffered());
    EXPECT_EQ(root->InfoText->GetText(), "x2 money\nfor 5 min");
    EXPECT_EQ(factory->XBoostMoney(), 1);

    Tap(root->gameObject());
    ASSERT_TRUE(VideoShown());
    EXPECT_EQ(factory->XBoostMoney(), 1) << "paid only once the video has earned it";
    FinishVideo();
    // Read without a frame in between: closing the video grants the boost within the same call.
    EXPECT_EQ(factory->XBoostMoney(), 2);
    auto* countdown = boost->_timerOfBonus.get();
    EXPECT_TRUE(countdown->gameObject().ActiveSelf());
    EXPECT_EQ(countdown->_time->GetText(), "5:00");
    EXPECT_FALSE(boost->IsOffered());

    // Offered again a second later, for 450 s, which reads as 7 minutes.
    Run(1.25);
    ASSERT_TRUE(boost->IsOffered());
    // 450 s is seven and a half minutes, and the label drops the half.
    EXPECT_EQ(root->InfoText->GetText(), "x2 money\nfor 7 min");
    Run(100);
    Tap(root->gameObject());
    FinishVideo();
    // The renewal replaces what was left. The first boost still had about 199 s to go; adding them
    // to the 450 would read 10:48.
    EXPECT_EQ(countdown->_time->GetText(), "7:30");
    // No third offer during the renewed boost, which ends 450 s after the second video.
    Run(449);
    EXPECT_FALSE(boost->IsOffered());
    EXPECT_EQ(factory->XBoostMoney(), 2);
    // 449 + 1.5 = 450.5 s after the second video, just past its end.
    Run(1.5);
    EXPECT_EQ(factory->XBoostMoney(), 1);
    EXPECT_FALSE(countdown->gameObject().ActiveSelf());
    ASSERT_TRUE(boost->IsOffered());
    // Once the renewed boost has run out the cycle starts over with the ordinary 300 s offer.
    EXPECT_EQ(root->InfoText->GetText(), "x2 money\nfor 5 min");
}

TEST_F(BonusTimingsTest, WithoutRenewalTheMoneyBoostIsNotOfferedUntilItHasEnded) {
    params.MultiplierGoldenBonusSecondRVOn = false;
    params.GoldenButtonTop = false;
    params.SpeedBoostBonus = false;
    params.GoldenAntBonus = false;
    Boot();
    UIMoneyBoostButtonRoot* root = boost->TargetRoot();
    ASSERT_EQ(root, boost->_rootOfButtonBottom.get());
    EXPECT_FALSE(boost->_rootOfButtonTop->gameObject().ActiveSelf());
    Tap(root->gameObject());
    FinishVideo();
    // 320 s reaches past the 300 s boost, so an offer made too early would show up as a wrong time
    // or a second entry.
    const auto at = Appearances(320, [&] { return boost->IsOffered(); });
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 300, 1.3);
}

TEST_F(BonusTimingsTest, AMoneyBoostVideoClosedWithoutItsRewardGrantsNothingAndTheOfferComesBack) {
    params.SpeedBoostBonus = false;
    params.GoldenAntBonus = false;
    Boot();
    UIMoneyBoostButtonRoot* root = boost->TargetRoot();
    Tap(root->gameObject());
    // The advert reports that it was not watched to the end, so the pending boost is not granted.
    ads->CloseTestReward(/*watchedToTheEnd=*/false);
    Run(1.5);
    EXPECT_EQ(director->FactoryManager()->XBoostMoney(), 1);
    EXPECT_TRUE(boost->IsOffered());
}

struct CountdownCase {
    double seconds;
    const char* text;
};

// Fractions are cut off, not rounded (299.99 gives 4:59), negative times read as zero, and minutes
// run on past an hour: 3725 = 62 * 60 + 5.
TEST_F(BonusTimingsTest, TheCountdownReadsMinutesAndTwoDigitSecondsAndHidesBelowZero) {
    const CountdownCase cases[] = {{300, "5:00"}, {299.99, "4:59"}, {7, "0:07"},    {61, "1:01"},
                                   {0.5, "0:00"}, {-3, "0:00"},     {3725, "62:05"}};
    for (const auto& c : cases) EXPECT_EQ(UITimerOfBonus::Format(c.seconds), c.text) << c.seconds;

    Boot();
    auto* countdown = boost->_timerOfBonus.get();
    countdown->Run(300);
    EXPECT_TRUE(countdown->gameObject().ActiveSelf());
    EXPECT_EQ(countdown->_time->GetText(), "5:00");
    // 299.75 s are left, which already reads as 4:59.
    Run(0.25);
    EXPECT_EQ(countdown->_time->GetText(), "4:59");
    Run(299.5);
    // A quarter of a second is left. The text reads zero, but the countdown stays visible until
    // the time has really passed.
    EXPECT_EQ(countdown->_time->GetText(), "0:00");
    EXPECT_TRUE(countdown->gameObject().ActiveSelf());
    Run(0.5);
    EXPECT_FALSE(countdown->gameObject().ActiveSelf());
    // A countdown started below zero never shows a negative time: it hides at once.
    countdown->Run(-5);
    // Hiding happens in the countdown's frame update, so one frame has to run before the check.
    Step();
    EXPECT_FALSE(countdown->gameObject().ActiveSelf());
}

// One absence and whether it earns enough to be offered; `name` becomes the test's suffix.
struct OfflineCase {
    const char* name;
    std::int64_t leftSecondsAgo;  // negative: the leave time lies in the future (clock set back)
    bool offered;
};

class OfflineOfferTest : public BonusTimingsTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineOfferTest, TheOfflineEarningsAreOfferedAtStartOnceTheyReachTwo) {
    const OfflineCase& c = GetParam();
    // Kept in a local because SetClock() changes `clockSeconds`.
    const std::int64_t now = clockSeconds;
    // The leave time is stamped from the current clock, so the clock goes back, the stamp is taken
    // and the clock returns. With -7200 the stamp lands two hours ahead.
    SetClock(now - c.leftSecondsAgo);
    Info().FixTimeOfLeave();
    SetClock(now);
    Boot();
    Run(1);
    EXPECT_EQ(windows->CurrentWindow() == WindowId::BonusOffline, c.offered);
    // The attempt is logged in each case, so a missing window means the amount was too small, not
    // that nothing was tried.
    EXPECT_TRUE(Logged("Try show BonusOffline"));
    EXPECT_GE(UIRewardWindowDataOfflineBonus::GetValueOfBonus(), 0);
    if (c.offered) {
        Tap(Window(WindowId::BonusOffline)->_withoutAds_1->gameObject());
        Run(1);
        EXPECT_EQ(windows->CurrentWindow(), WindowId::None) << "the two start-up requests open it once";
    }
}

// 150 s and 160 s lie on either side of the smallest amount that is offered.
INSTANTIATE_TEST_SUITE_P(Away, OfflineOfferTest,
                         ::testing::Values(OfflineCase{"NeverLeft", 0, false}, OfflineCase{"TwoMinutes", 120, false},
                                           OfflineCase{"UnderTwoDollars", 150, false},
                                           OfflineCase{"OverTwoDollars", 160, true}, OfflineCase{"AnHour", 3600, true},
                                           OfflineCase{"LeaveTimeInTheFuture", -7200, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BonusTimingsTest, ComingBackFromPauseOffersTheEarningsOfTheTimeAway) {
    Boot();
    Run(1);
    // Nothing is open after the start, so the window seen at the end comes from the pause.
    ASSERT_EQ(windows->CurrentWindow(), WindowId::None);
    engine::Application::SetPaused(true);
    Step();
    // The clock moves while the game is paused, so these 3,660 s count as time away.
    SetClock(clockSeconds + 3660);
    engine::Application::SetPaused(false);
    Step();
    Run(0.5);
    EXPECT_EQ(windows->CurrentWindow(), WindowId::BonusOffline);
}

}  // namespace
}  // namespace tw::test
