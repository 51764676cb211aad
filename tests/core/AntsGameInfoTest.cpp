/*
 * Checks the player's progress record by the values it answers with and by the order in which it
 * announces changes. The fixture hooks the record's events and a log listener to one shared list,
 * so notifications and analytics events can be compared as a single sequence. The SDK facade must
 * exist for the analytics to appear, which is why it is created before each test and destroyed
 * after it.
 */
#include "core/AntsGameInfo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FixedClock.h"
#include "ads/SDKsTW.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// A progress record that records its notifications, in order, with the analytics sent in between.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before the log listener is added, so events logged while it starts stay out of
        // the trace.
        SDKs::Create<SDKsTW>();
        _info.OnUpdateData += [this] { _trace.push_back("data"); };
        // The money is read inside the callback, so the trace holds the amount at the moment of
        // the notification; std::to_string writes it with six decimals.
        _info.OnUpdateMoney += [this] { _trace.push_back("money:" + std::to_string(_info.CurrentMoney())); };
        _info.OnUnlockedStage += [this] { _trace.push_back("unlocked"); };
        _analytics = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
            static const std::string kPrefix = "AnalyticManager>> send EVENT: ";
            if (line.starts_with(kPrefix)) _trace.push_back(line.substr(kPrefix.size()));
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        engine::Log::RemoveListener(_analytics);
        SDKs::Destroy();
    }

    // The facade's services keep files (the kit's cache, the analytics sink): in a folder of the test's own.
    tw::test::TempDataFolder _data;
    AntsGameInfo _info;
    std::vector<std::string> _trace;
    engine::SubscriptionId _analytics = 0;
};

TEST_F(Progress, ANewPlayerHasOneStageAndThirtyToSpend) {
    EXPECT_EQ(_info.GetStageLevels(), std::vector<std::int32_t>{0});
    EXPECT_EQ(_info.GetLastOpenedStage(), 0);
    EXPECT_EQ(_info.CurrentMoney(), 30);
    EXPECT_EQ(_info.AllMoney(), 0);
    EXPECT_EQ(_info.CurrentGameLevel(), 0);
    EXPECT_EQ(_info.CurrentFactoryLevel(), 0);
}

TEST_F(Progress, EarningsCountAsLifetimeAndSpendableMoneyAndNotifyAfterStoring) {
    _info.AddMoney(20);
    EXPECT_EQ(_info.AllMoney(), 20);
    EXPECT_EQ(_info.CurrentMoney(), 50);
    // The first notification comes after the lifetime money changed, the second after the spendable.
    EXPECT_EQ(_trace, (std::vector<std::string>{"money:30.000000", "money:50.000000"}));
}

TEST_F(Progress, ReachingAStageBeyondTheOpenOnesOpensEachInTurn) {
    // Stages 1 to 3 are opened at level 0 and the target is not raised further. Event names count
    // from one, so stage 1 reports "stage_unlock_2"; one last "data" follows the three openings.
    _info.SetNextLevel(3);
    EXPECT_EQ(_info.GetStageLevels(), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(_trace, (std::vector<std::string>{"stage_unlock_2", "stage_unlock", "data", "unlocked", "stage_unlock_3",
                                                "stage_unlock", "data", "unlocked", "stage_unlock_4", "stage_unlock",
                                                "data", "unlocked", "data"}));
}

TEST_F(Progress, AnOpenStageGoesUpOneLevel) {
    _info.SetNextLevel(0);
    _info.SetNextLevel(0);
    EXPECT_EQ(_info.GetLevel(0), 2);
    EXPECT_EQ(_trace, (std::vector<std::string>{"data", "data"}));
}

TEST_F(Progress, StagesThatAreNotOpenHaveNoLevelToSet) {
    LogCapture log;
    // One index just past the open stages and one below zero: both are refused with an error, and
    // no notification goes out.
    for (int stage : {1, -1}) {
        _info.SetLevel(stage, 5);
        EXPECT_EQ(_info.GetLevel(stage), 0);
    }
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), (std::vector<std::string>{"#fiojsd/ SetLevel", "#fiojsd/ SetLevel"}));
    EXPECT_EQ(_info.GetStageLevels(), std::vector<std::int32_t>{0});
    EXPECT_TRUE(_trace.empty());
    _info.SetLevel(0, 5);
    EXPECT_EQ(_info.GetLevel(0), 5);
}

TEST_F(Progress, GameLevelsReportedOnlyWhenTheyRise) {
    _info.SetCurrentGameLevel(6);
    _trace.clear();
    struct Case {
        std::int32_t level;
        std::vector<std::string> trace;
    };
    // The rows build on each other, starting from level 6: the first 7 is a rise, the second is
    // not, and 3 is a drop. The number is padded to three digits but not cut, so 1234 stays whole.
    const Case cases[] = {
        {7, {"level_achieved; P_NAME: 007", "data"}},
        {7, {"data"}},
        {3, {"data"}},
        {123, {"level_achieved; P_NAME: 123", "data"}},
        {1234, {"level_achieved; P_NAME: 1234", "data"}},
    };
    for (const auto& c : cases) {
        _info.SetCurrentGameLevel(c.level);
        EXPECT_EQ(_trace, c.trace) << c.level;
        _trace.clear();
    }
}

TEST_F(Progress, WithoutTheSdkFacadeProgressStillChanges) {
    // Only the analytics entries drop out of the trace; the record's own notifications keep their
    // order.
    SDKs::Destroy();
    _info.OpenNextStage();
    _info.SetCurrentGameLevel(5);
    EXPECT_EQ(_info.GetLastOpenedStage(), 1);
    EXPECT_EQ(_trace, (std::vector<std::string>{"data", "unlocked", "data"}));
}

TEST_F(Progress, PrestigeStepsAddUpOverStages) {
    _info.Prestige_incStepOfStage(0);
    // Steps are counted even for a stage that is not open, and the number of resets is the sum
    // over the stages, 2 + 1 = 3.
    _info.Prestige_incStepOfStage(3);
    _info.Prestige_incStepOfStage(0);
    EXPECT_EQ(_info.Prestige_getStepOfStage(0), 2);
    EXPECT_EQ(_info.Prestige_getStepOfStage(3), 1);
    EXPECT_EQ(_info.Prestige_getStepOfStage(7), 0);
    EXPECT_EQ(_info.Prestige_getNumberOfResets(), 3);
    EXPECT_EQ(_trace, (std::vector<std::string>{"data", "data", "data"}));
}

TEST_F(Progress, AStageKeepsItsOwnDisplayNumberUntilOneIsSet) {
    EXPECT_EQ(_info.GetOrderNumberOfStage(5), 5);
    _info.SetOrderNumberOfStage(5, 2);
    EXPECT_EQ(_info.GetOrderNumberOfStage(5), 2);
    // Giving stage 5 the number 2 does not swap anything: stage 2 keeps its own 2 as well.
    EXPECT_EQ(_info.GetOrderNumberOfStage(2), 2);
}

TEST_F(Progress, TimeAwayIsWholeSecondsAndNeverNegative) {
    FixedClock clock(63850000000.0);
    EXPECT_EQ(_info.GetDeltaTimeFromLastLeave(), 0);  // never left
    _info.FixTimeOfLeave();
    clock.Advance(90.75);
    EXPECT_EQ(_info.GetDeltaTimeFromLastLeave(), 90);
    // This is 10000 seconds before the recorded leave, so the plain difference would be -10000.
    clock.Set(63849990000.0);  // the device clock was set back
    EXPECT_EQ(_info.GetDeltaTimeFromLastLeave(), 0);
}

}  // namespace
