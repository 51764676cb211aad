// Saved games that no version of the game writes: each is taken in only as far as it makes sense, the
// original is never lost, and nothing the loaded game computes afterwards overflows or throws.
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "FixedClock.h"
#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "core/ProgressLimits.h"
#include "core/SaveFile.h"
#include "core/SaveJson.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::ReadBytes;
using tw::test::WriteBytes;

// A game in progress whose members the cases below replace one at a time.
SaveJson::Json playedGame() {
    // Each value here is within its range. The cases depend on that, since they expect exactly one
    // error line and it must come from the member they replace.
    return SaveJson::Json::parse(R"({"GameInfo":{"_forSerialized":"0","_stageLevel":[30,12,3],
        "_prestige_stepOfLevel":{"keys":[0],"values":[2]},"_allMoney":1234567.5,"_allMoneyForLastLevelUp":1000000,
        "_currentMoney":5000,"_currentGameLevel":11,"_currentFactoryLevel":14,
        "_orderOfStages":{"keys":[0,1,2],"values":[1,0,2]},"BoxInfoForFactory":[{"StageIndex":2,"_priceOfBox":"12.5"}],
        "_timeOfLeave":63850000000},"CurrentThemeIndex":3,"OrderSubjects":[],"SizeAnt":0.7,"SizeSubject":1.3,
        "TutorialCounterSlides":4,"Vibration":false})");
}

// "[[[...]]]" nested depth deep.
std::string nested(int depth) {
    // A depth of 3 gives "[[[]]]", which is valid JSON, so depth alone is what can be refused.
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Each outcome leaves the original in GDAnts.corrupt1. They differ in whether GDAnts itself is
// still there after the load: it is for Repaired, and it is gone for the other two.
enum class Outcome {
    Repaired,  // taken in after repairs; a copy of the original kept aside
    Unusable,  // not taken in at all; the original moved aside, the defaults stand
    Salvaged,  // a whole record lost and no backup: the original moved aside, the rest taken in
};

// One damaged file and what loading it must lead to.
struct Case {
    const char* what;
    // Built when the case runs, so the very large files are not all held in memory with the table.
    std::function<std::string()> file;
    Outcome outcome;
    // Matched as a part of the line, so a case with several repairs may name just one of them.
    const char* logged;                             // part of the one error line
    // May be null where the checks common to the cases say enough.
    std::function<void(const GDContainer&)> check;  // on the loaded game
};

// Member path → replaced value, in the played game.
std::function<std::string()> with(const char* record, const char* member, const char* value) {
    // Captures the pointers by value; they point to string literals, which outlive the table.
    return [=] {
        auto game = playedGame();
        // A null record means a member at the top level. Both branches are lvalues, so target
        // refers into game and the assignment below changes the game itself, not a copy.
        auto& target = record ? game[record] : game;
        target[member] = SaveJson::Json::parse(value);
        return game.dump();
    };
}
// The played game with one member's value written as raw text, bytes the JSON writer would never make.
std::function<std::string()> raw(const char* record, const char* member, std::string value) {
    return [=] {
        auto game = playedGame();
        // A record the played game does not have, such as ABTestStoredData, is created here by the
        // indexing.
        auto& target = record ? game[record] : game;
        // A marker goes in first because the raw value could not pass through the JSON value
        // itself. It is swapped for the real bytes in the finished text.
        target[member] = "@raw@";
        std::string content = game.dump();
        // Seven characters are replaced: the five of the marker and its two quotes. A value that
        // should be a string must therefore bring its own quotes.
        return content.replace(content.find("\"@raw@\""), 7, value);
    };
}
// For files that are not built from the played game at all.
std::function<std::string()> text(std::string content) {
    return [content] { return content; };
}

const AntsGameInfo& progress(const GDContainer& data) { return data.GameInfo; }

// GDAnts holds one game for the whole process, so it is put back to the defaults before and after
// each test.
class HostileSave : public ::testing::Test {
protected:
    void SetUp() override { GDAnts::SetData(GDContainer{}); }
    void TearDown() override { GDAnts::SetData(GDContainer{}); }
    // Imitates a new start of the game. Memory is set to the defaults first, so whatever differs
    // from them afterwards was read from the file. The result is a reference into GDAnts, so it
    // should be read before the next Relaunch.
    static const GDContainer& Relaunch() {
        GDAnts::SetData(GDContainer{});
        GDAnts::Load();
        return GDAnts::Data();
    }
    // Gives each test a data folder of its own, where the saves, backups and set-aside copies are
    // written.
    tw::test::TempDataFolder _folder;
};

// Each case writes its file, loads it, and checks the log, the files left behind and the game in
// memory. It then saves and loads once more to show that the repaired game needs no second repair.
TEST_F(HostileSave, EachIsRepairedOrSetAsideAndTheOriginalKept) {
    using Levels = std::vector<std::int32_t>;
    const Case cases[] = {
        {"factory level below the table", with("GameInfo", "_currentFactoryLevel", "-2"), Outcome::Repaired,
         "_currentFactoryLevel was -2, now 0",
         [](const GDContainer& d) { EXPECT_EQ(progress(d).CurrentFactoryLevel(), 0); }},
        {"factory level at the int32 top", with("GameInfo", "_currentFactoryLevel", "2147483647"), Outcome::Repaired,
         "_currentFactoryLevel was 2147483647, now 100",
         [](const GDContainer& d) { EXPECT_EQ(progress(d).CurrentFactoryLevel(), ProgressLimits::MaxFactoryLevel); }},
        {"deep nesting in a member that is not the last",
         [] {
             // Far deeper than any stack could copy, before members that follow.
             std::string game = playedGame().dump();
             // The search relies on dump writing no spaces. If the member were not found in this
             // form, replace would throw and the case would not run.
             const std::string member = R"("OrderSubjects":[])";
             return game.replace(game.find(member), member.size(), R"("OrderSubjects":)" + nested(87000));
         },
         Outcome::Unusable, "it is nested deeper than 64 levels", nullptr},
        {"no stage open", with("GameInfo", "_stageLevel", "[]"), Outcome::Repaired, "_stageLevel was empty",
         [](const GDContainer& d) { EXPECT_EQ(progress(d).GetStageLevels(), Levels{0}); }},
        {"more stages than the column",
         with("GameInfo", "_stageLevel", "[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]"),
         Outcome::Repaired, "_stageLevel had 32 stages, now 30",
         [](const GDContainer& d) { EXPECT_EQ(progress(d).GetStageLevels().size(), 30u); }},
        {"stage levels out of range", with("GameInfo", "_stageLevel", "[-5,2147483647,4]"), Outcome::Repaired,
         "_stageLevel[0] was -5, now 0",
         [](const GDContainer& d) {
             // Each level is brought to the nearest end of its range: -5 becomes 0, 2147483647
             // becomes 30, and 4 is left alone. The logged text above names only the first of the
             // two repairs.
             EXPECT_EQ(progress(d).GetStageLevels(), (Levels{0, 30, 4}));
         }},
        {"one bad stage level", with("GameInfo", "_stageLevel", R"([30,"x",3])"), Outcome::Repaired,
         "_stageLevel[1] has the wrong type",
         [](const GDContainer& d) {
             EXPECT_EQ(progress(d).GetStageLevels(), (Levels{30, 0, 3})) << "the others stay";
         }},
        {"two stages on one slot", with("GameInfo", "_orderOfStages", R"({"keys":[0,1],"values":[1,1]})"),
         Outcome::Repaired, "_orderOfStages did not give every stage its own place",
         [](const GDContainer& d) {
             // Stages 0 and 1 both claimed place 1. The whole order is then dropped for the plain
             // one, where stage n has place n, instead of moving just one of the two.
             auto info = progress(d);
             for (int stage = 0; stage < ProgressLimits::NumberOfStages; ++stage)
                 EXPECT_EQ(info.GetOrderNumberOfStage(stage), stage);
         }},
        {"a stage order with a hole", with("GameInfo", "_orderOfStages", R"({"keys":[0],"values":[30]})"),
         Outcome::Repaired, "_orderOfStages did not give", nullptr},
        {"prestige steps beyond the last",
         with("GameInfo", "_prestige_stepOfLevel", R"({"keys":[0,1,77],"values":[1000000,-3,1]})"), Outcome::Repaired,
         "_prestige_stepOfLevel[0] was 1000000, now 9",
         [](const GDContainer& d) {
             // Stage 0 is cut from 1000000 to 9, stage 1 is raised from -3 to 0, and the entry for
             // stage 77 is left out, which makes 9 resets in all.
             EXPECT_EQ(progress(d).Prestige_getNumberOfResets(), 9) << "stage 77 does not exist";
         }},
        {"negative money", with("GameInfo", "_currentMoney", "-3.4e11"), Outcome::Repaired,
         "_currentMoney was -340000000000, now 0",
         [](const GDContainer& d) { EXPECT_EQ(progress(d).CurrentMoney(), 0); }},
        {"money beyond a double", raw("GameInfo", "_allMoney", "1e400"), Outcome::Repaired,
         "GameInfo._allMoney had a number beyond the range of a double, now 1.7976931348623157e+308",
         [](const GDContainer& d) {
             EXPECT_EQ(progress(d).AllMoney(), std::numeric_limits<double>::max()) << "where money stops in play";
             // The other members of the same record must come through unchanged.
             EXPECT_EQ(progress(d).CurrentGameLevel(), 11);
         }},
        {"a level beyond a double", raw("GameInfo", "_currentGameLevel", "-2.5e+999"), Outcome::Repaired,
         "GameInfo._currentGameLevel had a number beyond the range of a double, now -1.7976931348623157e+308; "
         "GameInfo._currentGameLevel has the wrong type",
         [](const GDContainer& d) { EXPECT_EQ(progress(d).CurrentGameLevel(), 0); }},
        {"a byte that is not UTF-8 in a member nothing reads",
         raw("ABTestStoredData", "NameRunningAbTest",
             "\"a\xFF\xC3"
             "b\""),
         Outcome::Repaired, "ABTestStoredData.NameRunningAbTest had 2 bytes that are not UTF-8, now U+FFFD",
         [](const GDContainer& d) {
             // FF cannot occur in UTF-8, and C3 opens a two-byte character that the b does not
             // complete. Each of them is replaced separately, and the b is kept.
             EXPECT_EQ(d.ABTestStoredData.NameRunningAbTest, "a\uFFFD\uFFFDb");
             EXPECT_EQ(progress(d).CurrentGameLevel(), 11);
         }},
        {"a NUL in a string", raw("GameInfo", "_forSerialized", std::string("\"0\0\"", 4)), Outcome::Repaired,
         "GameInfo._forSerialized had a raw control character, now escaped",
         [](const GDContainer& d) { EXPECT_EQ(progress(d).CurrentGameLevel(), 11); }},
        {"a lone surrogate escape", raw("ABTestStoredData", "CacheAbTestJson", R"("{\"a\":\"\ud800\"}")"),
         Outcome::Repaired, "ABTestStoredData.CacheAbTestJson had a lone surrogate escape, now U+FFFD",
         [](const GDContainer& d) { EXPECT_EQ(d.ABTestStoredData.CacheAbTestJson, "{\"a\":\"\uFFFD\"}"); }},
        {"a NUL and a byte that is not UTF-8 between members",
         [] {
             // These bytes stand between two members, outside any string, where a replacement
             // character would itself break the JSON. That is why they are blanked.
             std::string game = playedGame().dump();
             return game.insert(game.find("\"CurrentThemeIndex\""), std::string("\0\x80", 2));
         },
         Outcome::Repaired, "the file had 2 stray bytes between values, now blank",
         [](const GDContainer& d) { EXPECT_EQ(d.CurrentThemeIndex, 3); }},
        {"the progress record is a list", with(nullptr, "GameInfo", "[]"), Outcome::Salvaged,
         "GameInfo is not an object",
         [](const GDContainer& d) {
             // The lost record starts over with the 30 of a new game, while the theme stays 3
             // where the default is 1.
             EXPECT_EQ(progress(d).CurrentMoney(), 30);
             EXPECT_EQ(d.CurrentThemeIndex, 3) << "the rest of the file stays";
             EXPECT_FALSE(d.Vibration);
         }},
        {"cut short", text(R"({"GameInfo":{"_currentMoney":5)"), Outcome::Unusable, "it is not JSON", nullptr},
        {"deep nesting at the end", text(R"({"OrderSubjects":)" + nested(100000) + "}"), Outcome::Unusable,
         "it is nested deeper than 64 levels", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string content = c.file();
        // Frees the name used by the previous case, so that this original is again set aside under
        // number 1.
        std::filesystem::remove(_folder / "GDAnts.corrupt1");
        WriteBytes(_folder / "GDAnts", content);
        // Has to be in place before the load, whose messages it collects.
        LogCapture log;
        const GDContainer& data = Relaunch();

        const auto errors = log.Lines(engine::LogLevel::Error);
        // Several repairs still make one line, joined by semicolons, as the level beyond a double
        // shows. A different count ends the whole test here, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        EXPECT_EQ(ReadBytes(_folder / "GDAnts.corrupt1"), content) << "kept aside byte for byte";
        if (c.outcome == Outcome::Unusable) {
            EXPECT_FALSE(std::filesystem::exists(_folder / "GDAnts"));
            // 30 money and theme 1 are the defaults, so nothing of the unusable file got in.
            EXPECT_EQ(data.GameInfo.CurrentMoney(), 30);
            EXPECT_EQ(data.CurrentThemeIndex, 1);
        } else if (c.outcome == Outcome::Salvaged) {
            EXPECT_FALSE(std::filesystem::exists(_folder / "GDAnts"));
        } else {
            EXPECT_EQ(ReadBytes(_folder / "GDAnts"), content) << "nothing is written before the next save";
        }
        // Calling an empty std::function would throw, and some cases leave it null.
        if (c.check) c.check(data);

        // The loaded game plays on without a fault: its prices and requirements are numbers, and the
        // next save reads back clean.
        const Balance balance;
        const auto& info = data.GameInfo;
        // Asks for one level above the current one, as an upgrade would. In the case repaired to
        // level 100 this goes past the top of the range, and the price must still be finite.
        EXPECT_TRUE(std::isfinite(balance.GetPriceUpgradeOfFactory(info.CurrentFactoryLevel() + 1)));
        EXPECT_TRUE(std::isfinite(balance.GetLevelNeedMoney(info.CurrentGameLevel() + 1)));
        for (int stage = 0; stage <= info.GetLastOpenedStage(); ++stage) {
            EXPECT_TRUE(std::isfinite(balance.GetPriceUpgradeStage(stage)));
        }
        // Stops the test on failure, since the second load would otherwise say nothing about the
        // saved game.
        ASSERT_TRUE(GDAnts::Save());
        // A second capture keeps the messages of this load apart from those of the first.
        LogCapture again;
        Relaunch();
        EXPECT_TRUE(again.Lines(engine::LogLevel::Error).empty()) << "the repaired game is whole";
        EXPECT_EQ(ReadBytes(_folder / "GDAnts.corrupt1"), content) << "the save did not touch the original";
        // The save and its backups have to go before the next case. A backup left here could stand
        // in for the next damaged file, where the Salvaged case expects the defaults for the lost
        // record.
        std::filesystem::remove(_folder / "GDAnts");
        for (int n = 1; n <= SaveFile::BackupCount; ++n)
            std::filesystem::remove(SaveFile::Backup(_folder / "GDAnts", n));
    }
}

// The counterpart to the table: with no member replaced there is no error and no copy set aside,
// so the repairs seen above come from the replaced values.
TEST_F(HostileSave, ThePlayedGameItselfNeedsNoRepair) {
    WriteBytes(_folder / "GDAnts", playedGame().dump());
    LogCapture log;
    EXPECT_EQ(Relaunch().GameInfo.CurrentFactoryLevel(), 14);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    EXPECT_FALSE(std::filesystem::exists(_folder / "GDAnts.corrupt1"));
}

// The progress model keeps its ranges whatever it is asked, so no later operation overflows.
TEST(ProgressRanges, LevelsCountsAndMoneyStayInRange) {
    AntsGameInfo info;
    // The setters bring a value that is too large down to the top of the range instead of refusing
    // it.
    info.SetCurrentGameLevel(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(info.CurrentGameLevel(), ProgressLimits::MaxGameLevel);
    info.SetCurrentFactoryLevel(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(info.CurrentFactoryLevel(), ProgressLimits::MaxFactoryLevel);
    info.SetLevel(0, ProgressLimits::MaxStageLevel);
    // Stage 0 already stands at its top level, so one more step must change nothing.
    info.SetNextLevel(0);
    EXPECT_EQ(info.GetLevel(0), ProgressLimits::MaxStageLevel) << "no level past the top";
    // The argument is a stage index here. One far past the end may open no more than the existing
    // stages, or the list would grow towards two billion entries.
    info.SetNextLevel(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(info.GetStageLevels().size(), static_cast<std::size_t>(ProgressLimits::NumberOfStages));
    // Twelve steps go past the limit, which the repair of prestige steps above shows to be 9.
    for (int step = 0; step < 12; ++step) info.Prestige_incStepOfStage(1);
    EXPECT_EQ(info.Prestige_getStepOfStage(1), ProgressLimits::MaxPrestigeSteps);

    info.AddMoney(std::numeric_limits<double>::max());
    // The largest double added to itself would be infinity. The sum has to stop at the largest
    // finite value, so that later prices and comparisons still work with numbers.
    info.AddMoney(std::numeric_limits<double>::max());
    EXPECT_EQ(info.CurrentMoney(), std::numeric_limits<double>::max()) << "money stops at the end of the range";
    EXPECT_EQ(info.AllMoney(), std::numeric_limits<double>::max());
    // Comparisons with NaN are false, so an ordinary range check could let it through. The setter
    // must ignore it and keep the amount from before.
    info.SetCurrentMoney(std::nan(""));
    EXPECT_EQ(info.CurrentMoney(), std::numeric_limits<double>::max()) << "NaN is no amount";
}

TEST(ProgressRanges, TheTimeSinceTheLastLeaveIsNeverNegativeWhateverWasStored) {
    // Holds the present at a fixed second, so the elapsed times in the table are exact. Leaving
    // the test hands the clock back.
    FixedClock clock(63850000000);
    struct LeaveCase {
        std::int64_t leftAt;
        std::int64_t elapsed;
    };
    // In the last case the plain difference does not fit: 63850000000 minus the int64 minimum is
    // larger than 9223372036854775807. The model caps the span instead of letting it wrap to a
    // negative number.
    const LeaveCase cases[] = {
        {0, 0},                                                           // never left
        {63850000000 - 3600, 3600},                                       // an hour ago
        {63850000000 + 3600, 0},                                          // the clock went back
        {std::numeric_limits<std::int64_t>::max(), 0},                    // far in the future
        {std::numeric_limits<std::int64_t>::min(), 9200000000000000000},  // the longest span there is
    };
    for (const auto& c : cases) {
        // Read without the loader's repairs: the model itself must cope.
        AntsGameInfo info;
        SaveJson::Json newer;
        // The text holds this one member, so the leave time is the only thing that differs between
        // the cases.
        ASSERT_TRUE(SaveJson::ReadText(R"({"_timeOfLeave":)" + std::to_string(c.leftAt) + "}", info, newer));
        EXPECT_EQ(info.GetDeltaTimeFromLastLeave(), c.elapsed) << c.leftAt;
    }
}

TEST(ProgressRanges, FactoryPricesAndLevelRequirementsHaveNoHoles) {
    const Balance balance;
    // The smallest int32 is written as a subtraction because 2147483648 by itself does not fit an
    // int. Levels below 0 cost the same as level 0.
    EXPECT_EQ(balance.GetPriceUpgradeOfFactory(-2147483647 - 1), balance.GetPriceUpgradeOfFactory(0));
    EXPECT_EQ(balance.GetPriceUpgradeOfFactory(-3), balance.GetPriceUpgradeOfFactory(0));
    EXPECT_GT(balance.GetLevelNeedMoney(ProgressLimits::MaxGameLevel), 0);
    // One level past the top still has a finite requirement, which matters because the game asks
    // for the level after the current one.
    EXPECT_TRUE(std::isfinite(balance.GetLevelNeedMoney(ProgressLimits::MaxGameLevel + 1)));
    EXPECT_GT(balance.GetLevelNeedMoney(std::numeric_limits<std::int32_t>::max()), 0) << "no overflow, however far";
}

}  // namespace
