/*
 * Checks the game's balance formulas and the loading of their values from a JSON asset. The first
 * fixture works on built-in values and compares fixed levels with expected numbers; overloads
 * without a level take it from the saved progress, which the tests set through SetStage or the
 * factory level. The second fixture loads good and bad documents and compares the answers before
 * and after. Saved data, A/B parameters and the resource folder are shared by the whole process,
 * so the fixtures reset or restore them around each test.
 */
#include "balance/Balance.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "abtest/ABTestAnt.h"
#include "core/GDAnts.h"
#include "engine/Resources.h"
#include "support/ABTestValues.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// A fresh player, the A/B parameters at their defaults and a balance without asset.
class BalanceFormulas : public ::testing::Test {
protected:
    void SetUp() override { FreshGame(); }
    void TearDown() override { tw::test::ResetABParameters(); }

    static void FreshGame() {
        // Replaces the whole saved state, so progress and prestige steps of an earlier test or
        // table row do not leak into the next.
        GDAnts::SetData(GDContainer{});
        tw::test::ResetABParameters();
    }

    static AntsGameInfo& Info() { return GDAnts::Data().GameInfo; }
    // Opens the stages up to `stage` and puts it at `level` with `steps` prestige steps.
    static void SetStage(int stage, int level, int steps = 0) {
        // SetNextLevel would raise a stage that is already open, so it is called only for a closed
        // one. Opening has to come first because SetLevel refuses closed stages.
        if (!Info().IsOpenedStage(stage)) Info().SetNextLevel(stage);
        Info().SetLevel(stage, level);
        // Steps are added to those the stage already has; start from a fresh game to get an exact
        // number.
        for (int i = 0; i < steps; ++i) Info().Prestige_incStepOfStage(stage);
    }

    tw::test::TempDataFolder _folder;
    Balance _balance;
};

TEST_F(BalanceFormulas, AntCountsOverAStage) {
    // Indexed by level. The values match the whole part of 1 + 14 * level / 30, with at least 2
    // from level 1 on: level 15 gives 8, while level 2 works out at 1.93 and still has 2 ants.
    const std::vector<std::int32_t> expected{1, 2, 2, 2, 2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7, 8,
                                             8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15};
    for (int level = 0; level <= 30; ++level) {
        EXPECT_EQ(_balance.GetNumberOfAnts(0, level), expected[level]) << "level " << level;
    }
    // The overload without a level must find the 9 in the saved progress, which gives the same 5
    // as entry 9 of the table.
    SetStage(1, 9);
    EXPECT_EQ(_balance.GetNumberOfAnts(1), 5);
}

TEST_F(BalanceFormulas, BoxCapacityEqualsTheLevelFromLevelOne) {
    // Levels 0 and 1 both hold one box.
    EXPECT_EQ(_balance.GetCapacityOfBox(0, 0), 1);
    for (int level = 1; level <= 30; ++level) EXPECT_EQ(_balance.GetCapacityOfBox(0, level), level) << level;
    EXPECT_EQ(_balance.GetCapacityOfBox(0, 45), 30);  // beyond the top the interpolation stays at its end
    SetStage(0, 12);
    EXPECT_EQ(_balance.GetCapacityOfBox(0), 12);
}

TEST_F(BalanceFormulas, WayTimesAndShownAntSpeeds) {
    struct Case {
        int level;
        float wayTime;
        std::int32_t percent;
    };
    // The time falls evenly from 4 to 1.5 seconds over 30 levels, so level 15 takes 2.75. The
    // percentage is the level 0 time divided by the current one, cut to a whole number: 4 / 2.75
    // gives 145 and 4 / 1.5 gives 266.
    for (const auto& c : {Case{0, 4.0f, 100}, Case{15, 2.75f, 145}, Case{30, 1.5f, 266}}) {
        EXPECT_FLOAT_EQ(_balance.GetAntWayTime(0, c.level), c.wayTime) << c.level;
        EXPECT_EQ(_balance.GetSpeedOfAntsInPercent(0, c.level), c.percent) << c.level;
    }
    SetStage(0, 15);
    EXPECT_FLOAT_EQ(_balance.GetAntWayTime(0), 2.75f);
}

TEST_F(BalanceFormulas, StagePricesAndSubjectValuesWithAndWithoutPrestige) {
    struct Case {
        int stage, level, steps;
        bool prestige;
        double price, value;
    };
    // The price is the stage's base times level + 1, so stage 0 at level 30 costs 40 * 31 = 1240.
    // The value grows by a quarter of its base per level: 10 * (1 + 30 / 4) = 85. Each prestige
    // step doubles both, so three steps turn 800 into 6400, unless the prestige parameter is off.
    const Case cases[] = {
        {0, 0, 0, true, 40, 10},        {0, 1, 0, true, 80, 12.5},  {0, 2, 0, true, 120, 15},
        {0, 30, 0, true, 1240, 85},     {1, 0, 0, true, 800, 100},  {2, 0, 0, true, 12000, 1000},
        {2, 30, 0, true, 372000, 8500}, {1, 0, 3, true, 6400, 800}, {1, 0, 3, false, 800, 100},
        {0, 2, 1, true, 240, 30},
    };
    for (const auto& c : cases) {
        // This also resets the A/B parameters, so the prestige switch has to be set after it.
        FreshGame();
        tw::test::SetABParameter(&ABTestParameters::PrestigeSystem, c.prestige);
        SetStage(c.stage, c.level, c.steps);
        const auto name = "stage " + std::to_string(c.stage) + " level " + std::to_string(c.level) + " steps " +
                          std::to_string(c.steps) + (c.prestige ? " on" : " off");
        EXPECT_DOUBLE_EQ(_balance.GetPriceUpgradeStage(c.stage), c.price) << name;
        EXPECT_DOUBLE_EQ(_balance.GetValueOfSubject(c.stage), c.value) << name;
    }
}

TEST_F(BalanceFormulas, StageLevelsBoundTheUpgradesAndTheValue) {
    SetStage(2, 30);
    EXPECT_FALSE(_balance.IsAvailableStageUpgrade(2));
    EXPECT_EQ(_balance.GetCurrentLevelOfStage(2), 30);
    // Opening stage 2 above has opened stage 1 too; 29 is the last level that still allows an
    // upgrade.
    SetStage(1, 29);
    EXPECT_TRUE(_balance.IsAvailableStageUpgrade(1));
    EXPECT_TRUE(_balance.IsAvailableStageUpgrade(0));
    EXPECT_DOUBLE_EQ(_balance.GetValueOfSubject(0, 40), 85) << "the value stops growing at the top level";
    EXPECT_EQ(_balance.GetNumberLevelInStage(), 30);
    EXPECT_EQ(_balance.GetLevelForOpenStage(3), 15);
}

TEST_F(BalanceFormulas, GameLevelRequirements) {
    // Up to level 5 the requirement is 400 * level * level, for example 400 * 25 = 10000; from
    // level 6 on it climbs faster.
    const double expected[] = {0,     400,    1600,   3600,   6400,   10000,   24000,   56000,
                               96000, 144000, 200000, 440000, 960000, 1560000, 2240000, 3000000};
    for (int level = 0; level <= 15; ++level) {
        EXPECT_DOUBLE_EQ(_balance.GetLevelNeedMoney(level), expected[level]) << level;
        EXPECT_DOUBLE_EQ(_balance.GetAmoutIfMoneyForGameLevel(level), expected[level]) << level;
    }
    // The multiplier divides the requirement, so a factor of 2 halves 400 to 200 and 3000000 to
    // 1500000.
    tw::test::SetABParameter(&ABTestParameters::XpMultiplier, 2.0f);
    EXPECT_DOUBLE_EQ(_balance.GetLevelNeedMoney(1), 200);
    EXPECT_DOUBLE_EQ(_balance.GetLevelNeedMoney(15), 1500000);
}

TEST_F(BalanceFormulas, FactoryPrices) {
    // The table starts at level 1, hence the index level - 1 below.
    const double expected[] = {60, 75, 270, 360, 525, 690, 870, 1065, 1275, 1500, 1800, 2250, 2700};
    for (int level = 1; level <= 13; ++level) {
        EXPECT_DOUBLE_EQ(_balance.GetPriceUpgradeOfFactory(level), expected[level - 1]) << level;
    }
    EXPECT_DOUBLE_EQ(_balance.GetPriceUpgradeOfFactory(99), 85 * 1e10 * 1.5);
}

TEST_F(BalanceFormulas, LiftAndShownTruckAndLiftSpeeds) {
    struct Case {
        int level;
        float lift;
        std::int32_t liftPercent, truckPercent;
    };
    // The lift speed runs evenly from 50 to 1000. The shown lift percentage is not the ratio of
    // speeds: level 50 shows 2050, halfway between 100 and 4000, although 525 / 50 would be 1050
    // percent. The shown truck percentage rises here although no asset is loaded and the truck
    // speed itself stays at 1.
    for (const auto& c : {Case{0, 50, 100, 100}, Case{50, 525, 2050, 200}, Case{100, 1000, 4000, 300}}) {
        EXPECT_FLOAT_EQ(_balance.GetSpeedOfLift(c.level), c.lift) << c.level;
        EXPECT_EQ(_balance.GetSpeedOfLiftInPercents(c.level), c.liftPercent) << c.level;
        EXPECT_EQ(_balance.GetXSpeedOfTruckInPercents(c.level), c.truckPercent) << c.level;
    }
    Info().SetCurrentFactoryLevel(50);
    EXPECT_EQ(_balance.GetLevelOfFactory(), 50);
    EXPECT_FLOAT_EQ(_balance.GetSpeedOfLift(), 525);
    EXPECT_EQ(_balance.GetNumberOfLevelsForFactory(), 100);
}

TEST_F(BalanceFormulas, WithoutAssetEveryTableAnswersWithItsLevelZeroValue) {
    // The start, middle and top of the factory levels must all answer alike, because a built-in
    // table does not grow.
    for (int level : {0, 50, 100}) {
        EXPECT_EQ(_balance.GetNumberOfTrucks(level), 1);
        EXPECT_EQ(_balance.GetCapacityOfTruck(level), 3);
        EXPECT_FLOAT_EQ(_balance.GetXSpeedOfTruck(level), 1);
        EXPECT_FLOAT_EQ(_balance.GetXSpeedOfTruckForWaitTime(level), 1);
    }
    EXPECT_FLOAT_EQ(_balance.GetWaitTimeOfTruck(), 8);
}

TEST_F(BalanceFormulas, StepTablesHoldEachValueFromItsLevelOn) {
    // The two tables start at different levels, 0 and 3, so both a lookup inside a table and one
    // below its first entry can be tested.
    ASSERT_TRUE(_balance.Load(R"({
        "_numberOfTrucks": [{"IndexLevel": 0, "Value": 1}, {"IndexLevel": 5, "Value": 2}, {"IndexLevel": 20, "Value": 3}],
        "_capacityOfTrucks": [{"IndexLevel": 3, "Value": 2}, {"IndexLevel": 8, "Value": 7}]})"));
    struct Case {
        int level;
        std::int32_t trucks;
    };
    for (const auto& c : {Case{0, 1}, Case{4, 1}, Case{5, 2}, Case{19, 2}, Case{20, 3}, Case{99, 3}}) {
        EXPECT_EQ(_balance.GetNumberOfTrucks(c.level), c.trucks) << c.level;
    }
    EXPECT_EQ(_balance.GetCapacityOfTruck(1), 2) << "below the table the first value holds";
    EXPECT_EQ(_balance.GetCapacityOfTruck(8), 7);
    // Level 6 lies between entries in both tables: trucks take the entry of level 5 and capacity
    // that of level 3, and both happen to be 2.
    Info().SetCurrentFactoryLevel(6);
    EXPECT_EQ(_balance.GetNumberOfTrucks(), 2);
    EXPECT_EQ(_balance.GetCapacityOfTruck(), 2);
}

TEST_F(BalanceFormulas, FloatTablesInterpolateBetweenTheirPairs) {
    ASSERT_TRUE(_balance.Load(R"({
        "_xSpeedAuto": [{"IndexLevel": 0, "Value": 1.0}, {"IndexLevel": 10, "Value": 2.0}],
        "_xSpeedAutoWait": [{"IndexLevel": 4, "Value": 2.0}, {"IndexLevel": 8, "Value": 4.0}]})"));
    struct Case {
        int level;
        float speed;
    };
    // Level 5 is halfway between the pairs and gives 1.5; level 12 is past the last pair and stays
    // at 2.
    for (const auto& c : {Case{0, 1.0f}, Case{5, 1.5f}, Case{10, 2.0f}, Case{12, 2.0f}}) {
        EXPECT_FLOAT_EQ(_balance.GetXSpeedOfTruck(c.level), c.speed) << c.level;
    }
    EXPECT_FLOAT_EQ(_balance.GetXSpeedOfTruckForWaitTime(1), 2.0f) << "below the table the first value holds";
    // Level 6 gives 1 + 6 / 10 = 1.6 for the speed. The wait table is halfway from 2 to 4 there,
    // and its 3 divides the base wait of 8 seconds.
    Info().SetCurrentFactoryLevel(6);
    EXPECT_FLOAT_EQ(_balance.GetXSpeedOfTruck(), 1.6f);
    EXPECT_FLOAT_EQ(_balance.GetWaitTimeOfTruck(), 8.0f / 3.0f);
}

TEST_F(BalanceFormulas, PrestigeMultiplierFollowsTheStepsFromInit) {
    int moneyNotifications = 0;
    Info().OnUpdateMoney += [&] { ++moneyNotifications; };
    // The steps are made before Init, so the first multiplier shows that Init reads steps already
    // saved.
    SetStage(0, 0, 2);
    _balance.Init();
    EXPECT_EQ(moneyNotifications, 1) << "Init re-announces the money for displays built before it";
    EXPECT_DOUBLE_EQ(Info().CurrentMoney(), 30);
    EXPECT_DOUBLE_EQ(_balance.GetMultiplierForPrestigeSystem(), 1.04);
    SetStage(2, 0, 3);  // later steps reach the cache through the progress notifications
    // Each step adds 0.02 and the stages are summed: 2 + 3 steps give 1.1, just as the 2 before
    // gave 1.04.
    EXPECT_DOUBLE_EQ(_balance.GetMultiplierForPrestigeSystem(), 1.1);
    // The switch is honoured without another Init.
    tw::test::SetABParameter(&ABTestParameters::PrestigeSystem, false);
    EXPECT_DOUBLE_EQ(_balance.GetMultiplierForPrestigeSystem(), 1.0);
    // The saved data outlives this test's balance, so the subscription that keeps its cache up to
    // date must not stay behind.
    Info().OnUpdateData.Clear();
}

// The bundled asset and documents that are not one.
class BalanceAsset : public BalanceFormulas {
protected:
    void SetUp() override {
        BalanceFormulas::SetUp();
        // The folder is a process-wide setting that these tests change, so the old one is kept for
        // TearDown.
        _previousFolder = engine::Resources::Folder();
    }
    void TearDown() override {
        engine::Resources::SetFolder(_previousFolder);
        BalanceFormulas::TearDown();
    }

    // A few values that every member of the built-in balance shapes.
    static std::vector<double> Fingerprint(const Balance& balance) {
        // Two equal lists mean that a load changed none of these answers. The levels are given
        // outright; only the last entry depends on the saved factory level, which is 0 in a fresh
        // game.
        return {double(balance.GetNumberLevelInStage()),
                double(balance.GetNumberOfLevelsForFactory()),
                balance.GetAntWayTime(0, 10),
                double(balance.GetNumberOfAnts(0, 30)),
                double(balance.GetCapacityOfBox(0, 30)),
                balance.GetSpeedOfLift(30),
                double(balance.GetNumberOfTrucks(100)),
                double(balance.GetCapacityOfTruck(100)),
                balance.GetXSpeedOfTruck(100),
                balance.GetXSpeedOfTruckForWaitTime(100),
                balance.GetWaitTimeOfTruck()};
    }

    std::filesystem::path _previousFolder;
    LogCapture _log;
};

TEST_F(BalanceAsset, TheBundledAssetLoadsWithTablesThatOnlyImprove) {
    engine::Resources::SetFolder(TW_ASSETS_DIR);
    ASSERT_TRUE(_balance.LoadFromAsset());
    EXPECT_TRUE(_log.Lines(engine::LogLevel::Error).empty());
    // The stage formulas keep their documented values.
    EXPECT_EQ(_balance.GetNumberOfAnts(0, 30), 15);
    EXPECT_FLOAT_EQ(_balance.GetAntWayTime(0, 30), 1.5f);
    // Each level is compared with the one before it, so the loop starts at 1. Equal neighbours are
    // allowed, since step tables hold a value over several levels.
    for (int level = 1; level <= _balance.GetNumberOfLevelsForFactory(); ++level) {
        EXPECT_GE(_balance.GetNumberOfTrucks(level), _balance.GetNumberOfTrucks(level - 1)) << level;
        EXPECT_GE(_balance.GetCapacityOfTruck(level), _balance.GetCapacityOfTruck(level - 1)) << level;
        EXPECT_GE(_balance.GetXSpeedOfTruck(level), _balance.GetXSpeedOfTruck(level - 1)) << level;
        EXPECT_GE(_balance.GetXSpeedOfTruckForWaitTime(level), _balance.GetXSpeedOfTruckForWaitTime(level - 1))
            << level << ": a larger divisor is a shorter wait";
    }
    // The top of the factory is a real progression over its start.
    EXPECT_GT(_balance.GetNumberOfTrucks(100), _balance.GetNumberOfTrucks(0));
    EXPECT_GT(_balance.GetCapacityOfTruck(100), _balance.GetCapacityOfTruck(0));
    EXPECT_GT(_balance.GetXSpeedOfTruck(100), _balance.GetXSpeedOfTruck(0));
    EXPECT_GT(_balance.GetXSpeedOfTruckForWaitTime(100), _balance.GetXSpeedOfTruckForWaitTime(0));
}

TEST_F(BalanceAsset, AMissingAssetKeepsTheBuiltInValues) {
    // The test's own temporary folder holds no balance asset.
    engine::Resources::SetFolder(_folder.Path());
    const auto before = Fingerprint(_balance);
    EXPECT_FALSE(_balance.LoadFromAsset());
    EXPECT_EQ(_log.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(Fingerprint(_balance), before);
}

TEST_F(BalanceAsset, AMalformedAssetChangesNothing) {
    const auto before = Fingerprint(_balance);
    // Apart from the plain array, each document puts a valid maximum of 20 ants ahead of its
    // error. If values were stored while reading, level 30 would answer 20 instead of 15, so the
    // unchanged fingerprint shows that a malformed document is dropped as a whole. The errors
    // include a fraction for a whole number and 3000000000, which does not fit 32 bits.
    const char* documents[] = {
        "{\"_numberOfAntsMax\": 20",  // cut off
        "[1, 2]",
        R"({"_numberOfAntsMax": 20, "_startTimeWaitOfTruck": "eight"})",
        R"({"_numberOfAntsMax": 20, "_numberOfLevelsInStage": 30.5})",
        R"({"_numberOfAntsMax": 20, "_capacityBoxMax": 3000000000})",
        R"({"_numberOfAntsMax": 20, "_numberOfTrucks": {"IndexLevel": 0, "Value": 2}})",
        R"({"_numberOfAntsMax": 20, "_numberOfTrucks": [{"IndexLevel": 0}]})",
        R"({"_numberOfAntsMax": 20, "_xSpeedAuto": [{"IndexLevel": 0, "Value": "fast"}]})",
    };
    for (const char* document : documents) {
        // A capture per document, so that the count of one error belongs to this document alone.
        LogCapture log;
        EXPECT_FALSE(_balance.Load(document)) << document;
        EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u) << document;
        EXPECT_EQ(Fingerprint(_balance), before) << document;
    }
}

TEST_F(BalanceAsset, ATableOutOfOrderIsRefusedAloneAndTheRestTakenIn) {
    // An empty table, one with falling levels and one that repeats a level: lookups need at least
    // one entry and strictly rising levels.
    const char* tables[] = {
        R"([])",
        R"([{"IndexLevel": 5, "Value": 2}, {"IndexLevel": 0, "Value": 1}])",
        R"([{"IndexLevel": 0, "Value": 1}, {"IndexLevel": 0, "Value": 2}])",
    };
    for (const char* table : tables) {
        // A new balance per table, because the valid members of each document do take effect.
        Balance balance;
        LogCapture log;
        const std::string document = R"({"_numberOfAntsMax": 20, "_numberOfTrucks": )" + std::string(table) +
                                     R"(, "_capacityOfTrucks": [{"IndexLevel": 0, "Value": 9}]})";
        // Load answers false although the other members were stored, so false does not mean that
        // nothing changed.
        EXPECT_FALSE(balance.Load(document)) << table;
        EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u) << table;
        EXPECT_EQ(balance.GetNumberOfTrucks(0), 1) << table;
        EXPECT_EQ(balance.GetNumberOfTrucks(7), 1) << table;
        EXPECT_EQ(balance.GetCapacityOfTruck(0), 9) << table;
        EXPECT_EQ(balance.GetNumberOfAnts(0, 30), 20) << table;
    }
}

TEST_F(BalanceAsset, AValueOutOfItsRangeIsRefusedAloneAndTheRestTakenIn) {
    struct Case {
        const char* member;
        const char* value;
    };
    // Each row breaks one limit and nothing else. The last one has two rising levels but spans the
    // whole 32-bit range, so the distance between them would not fit a 32-bit integer.
    const Case cases[] = {
        {"_numberOfLevelsInStage", "0"},      // divides every stage fraction
        {"_numberOfLevelsInStage", "31"},     // beyond the levels a save can hold
        {"_numberOfLevelsForFactory", "-4"},  // divides the factory fraction
        {"_timeOneSideAntMin", "0"},          // divides the ant speed
        {"_timeOneSideAntMax", "-1.5"},
        {"_numberOfAntsMax", "100000"},  // the game would crawl
        {"_capacityBoxMin", "0"},
        {"_speedOfLiftMin", "0"},     // divides the lift percentage
        {"_speedOfLiftMax", "1e39"},  // beyond a float
        {"_startTimeWaitOfTruck", "-8"},
        {"_numberOfTrucks", R"([{"IndexLevel": 0, "Value": 0}])"},
        {"_capacityOfTrucks", R"([{"IndexLevel": 0, "Value": -3}])"},
        {"_xSpeedAuto", R"([{"IndexLevel": 0, "Value": 0}])"},
        {"_xSpeedAutoWait", R"([{"IndexLevel": -2147483648, "Value": 1}, {"IndexLevel": 2147483647, "Value": 2}])"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.member) + " " + c.value;
        Balance balance;
        const auto before = Fingerprint(balance);
        LogCapture log;
        // The valid minimum does not disturb the fingerprint, which reads the ants at level 30,
        // where only the maximum counts.
        const std::string document = std::string(R"({"_numberOfAntsMin": 2, ")") + c.member + "\": " + c.value + "}";
        EXPECT_FALSE(balance.Load(document)) << what;
        const auto errors = log.Lines(engine::LogLevel::Error);
        if (std::string(c.value) == "1e39") {
            EXPECT_EQ(errors.size(), 1u) << what;  // beyond a float: the whole asset is malformed
            EXPECT_EQ(Fingerprint(balance), before) << what;
            // Nothing from this document was stored, so the checks for a single refused member do
            // not apply.
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << what;
        // The one error must name the member that was refused, so that whoever edits the asset can
        // find it.
        EXPECT_NE(errors[0].find(c.member), std::string::npos) << errors[0];
        EXPECT_EQ(Fingerprint(balance), before) << what << ": the member keeps its value";
        EXPECT_EQ(balance.GetNumberOfAnts(0, 15), 8) << what << ": the rest is taken in";
    }
}

TEST_F(BalanceAsset, AnAssetNestedTooDeepIsNotTakenIn) {
    const auto before = Fingerprint(_balance);
    // The deep nesting sits in a member that is otherwise ignored, so the depth limit holds for
    // the whole document and not just for members the balance knows.
    EXPECT_FALSE(_balance.Load(R"({"_numberOfAntsMax": 20, "_comment": )" + std::string(100000, '[') +
                               std::string(100000, ']') + "}"));
    ASSERT_EQ(_log.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(_log.Lines(engine::LogLevel::Error)[0].find("nested deeper"), std::string::npos);
    EXPECT_EQ(Fingerprint(_balance), before);
}

TEST_F(BalanceAsset, UnknownMembersAreIgnoredAndMissingOnesKeepTheirValues) {
    EXPECT_TRUE(_balance.Load(R"({"_comment": ["tuned"], "_numberOfAntsMax": 20, "_timeOneSideAntMin": 5})"));
    EXPECT_TRUE(_log.Lines(engine::LogLevel::Error).empty());
    EXPECT_EQ(_balance.GetNumberOfAnts(0, 30), 20);
    // The "Min" time belongs to the lowest level and is not the smaller of the two: level 0 now
    // takes 5 seconds, while level 30 keeps its 1.5.
    EXPECT_FLOAT_EQ(_balance.GetAntWayTime(0, 0), 5.0f);
    EXPECT_FLOAT_EQ(_balance.GetAntWayTime(0, 30), 1.5f);
    EXPECT_EQ(_balance.GetCapacityOfBox(0, 30), 30);
    EXPECT_EQ(_balance.GetNumberOfTrucks(50), 1);
}

}  // namespace
