// The bytes of the save file, held fixed: each case is a game built in code or a file's text loaded, and
// its save must be byte for byte the golden file beside this test (what the game wrote when the file was
// made), with the repairs the load made listed line by line. Set TW_WRITE_GOLDEN=1 to write the golden
// files anew from the game as it stands.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "core/GDAnts.h"
#include "support/TempDataFolder.h"

namespace {

struct GoldenCase {
    const char* name;
    // Either a game built in code or a file's text that is loaded first.
    std::function<GDContainer()> build;
    // Used only when build is empty. These cases also have a .repairs file next to their .save
    // file.
    std::string file;
    // Whether the save loads again without repairs (values out of their ranges are written as they are).
    bool inRange = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoldenCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

// Built on the source folder, so the files are found from any working directory and a rewrite
// lands in the source tree.
std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(TW_SOURCE_DIR) / "tests/core/saves" / name;
}

GDContainer midGame() {
    GDContainer data;
    auto& info = data.GameInfo;
    for (int stage = 0; stage < 6; ++stage) info.OpenNextStage();
    // Stage n gets level 3n + 1, that is 1, 4, 7 up to 19, so a shifted or swapped entry shows in
    // the file.
    for (int stage = 0; stage < 7; ++stage) info.SetLevel(stage, 3 * stage + 1);
    // Stage 2 is raised twice and before stage 0, which pins a step count above one as well as the
    // order in which the entries are written.
    info.Prestige_incStepOfStage(2);
    info.Prestige_incStepOfStage(2);
    info.Prestige_incStepOfStage(0);
    info.SetOrderNumberOfStage(0, 1);
    info.SetOrderNumberOfStage(1, 0);
    info.SetAllMoney(987654.321);
    info.SetAllMoneyForLastLevelUp(12345.5);
    info.SetCurrentMoney(4321.125);
    info.SetCurrentGameLevel(33);
    info.SetCurrentFactoryLevel(41);
    // 120.5 is exact in binary and 0.1 is not, so the prices also pin how fractions are printed.
    info.BoxInfoForFactory = {{0, 120.5}, {3, 0.1}, {6, 1e9}};
    data.CurrentThemeIndex = 3;
    data.OrderSubjects = {4, 1, 7};
    data.ABTestStoredData.FirstStart = false;
    // JSON text held inside a string: its quotes and its backslash have to be escaped once more
    // when the save is written.
    data.ABTestStoredData.CacheAbTestJson = R"({"tests":[{"name":"speed","groups":[1,2]}],"path":"a\b/c"})";
    data.ABTestStoredData.NameRunningAbTest = "speed";
    data.InstallTrackingEvents_firstGameTime_totalSeconds = 63'900'000'000;
    data.InstallTrackingEvents_counterRewardedAds = 17;
    data.StoredDataRatingPopupInfo = {2, 63'900'001'234, true};
    data.SizeAnt = 1.25f;
    data.SizeSubject = 0.9f;
    data.TutorialCounterSlides = 4;
    data.TutorialCounterTapOnStageIterations = 2;
    data.TutorialCounterTapOnStage = 11;
    data.TutorialCounterTapOnAuto = 1000;
    data.TimeStartGameInTotalSeconds = 63'900'004'321;
    data.Vibration = false;
    return data;
}

GDContainer dockOf(int boxes) {
    GDContainer data;
    for (int stage = 0; stage < 29; ++stage) data.GameInfo.OpenNextStage();
    for (int box = 0; box < boxes; ++box) {
        // Multiples of 7 are tested first, so box 35 takes the huge price 3.5e16 and not the
        // fraction. Box 5 gives 1 / 8 = 0.125, box 1 gives 1234.5 and box 0 gives 0.
        const double price = box % 7 == 0 ? box * 1e15 : (box % 5 == 0 ? 1.0 / (box + 3) : 1234.5 * box);
        data.GameInfo.BoxInfoForFactory.emplace_back(box % 30, price);
    }
    return data;
}

GDContainer unicodeStrings() {
    GDContainer data;
    // Has UTF-8 characters of two, three and four bytes, control characters with and without a
    // short JSON escape, and DEL and the slash, which JSON lets stand unescaped.
    data.ABTestStoredData.NameRunningAbTest = "Ärger ☃ 😀 \"quoted\" back\\slash \x01\x1f\b\f\n\r\t del\x7f /";
    // Bytes that are not UTF-8 (a cache taken in from elsewhere) are written as U+FFFD.
    data.ABTestStoredData.CacheAbTestJson = "bad \xff\xfe bytes, cut \xe2\x98 short, overlong \xc0\xaf";
    return data;
}

// Values at the limits of their types, set without regard to the game's own ranges. That is why
// this case is marked as not in range and skips the reload check.
GDContainer extremeNumbers() {
    GDContainer data;
    auto& info = data.GameInfo;
    info.SetAllMoney(DBL_MAX);
    info.SetAllMoneyForLastLevelUp(5e-324);
    info.SetCurrentMoney(1e15);
    // The powers of ten show where printing changes to exponents. The others test the sign of
    // zero, a sum that needs 17 digits (0.30000000000000004), an integer beyond 2^53, and NaN, for
    // which JSON has no number.
    info.BoxInfoForFactory = {{0, 1e16},  {1, 1e21},         {2, 1e-5},      {3, 1e-7},
                              {4, -0.0},  {5, DBL_MAX},      {6, 0.1 + 0.2}, {7, 123456789012345678.0},
                              {8, 1e300}, {9, std::nan("")}, {10, 1.5e-300}};
    // Far beyond 2^53, so a detour through double on the way to the file would change the digits.
    data.InstallTrackingEvents_firstGameTime_totalSeconds = std::numeric_limits<std::int64_t>::max();
    data.StoredDataRatingPopupInfo.LastTimeOfWindowOpening_seconds = std::numeric_limits<std::int64_t>::min();
    data.TimeStartGameInTotalSeconds = -1;
    data.InstallTrackingEvents_counterRewardedAds = std::numeric_limits<std::int32_t>::max();
    data.TutorialCounterSlides = std::numeric_limits<std::int32_t>::min();
    data.SizeAnt = FLT_MAX;
    data.SizeSubject = FLT_MIN;
    data.CurrentThemeIndex = -7;
    return data;
}

// Puts unfamiliar members at several depths: in a dictionary, in a box, in GameInfo and at the
// top. The numbers are ones a plain conversion would alter: 1e400 overflows a double,
// 12345678901234567890 exceeds a signed 64-bit integer, and 1.0 could turn into 1.
const std::string kUnknownMembers =
    R"({"GameInfo":{"_currentMoney":55,"_prestige_stepOfLevel":{"keys":[1],"values":[2],"weights":[0.5]},)"
    R"("BoxInfoForFactory":[{"StageIndex":1,"_priceOfBox":"7","colour":"red"}],"pets":{"cat":1,"dog":[1,2,{"x":null}]},)"
    R"("_timeOfLeave":5},"Season":{"number":3,"name":"Ünter ☃","empty":{},"list":[]},"CurrentThemeIndex":2,)"
    R"("ABTestStoredData":{"FirstStart":false,"Cohort":"b\"\\\u0001\ud83d\ude00"},"Big":1e400,"Small":-1.5e-8,)"
    R"("Whole":12345678901234567890,"Negative":-9223372036854775808,"Float":1.0,"Flag":true,"Nothing":null})"
    "\n";

// Well-formed JSON with wrong types and ranges. 4294967296 is 2^32 and would wrap to 0 in 32 bits,
// 1e39 fits a double but not a float, and the two stages claim the same order number.
const std::string kRepaired =
    R"({"GameInfo":{"_stageLevel":[1,"two",3.5,-4,40],"_allMoney":"12.5","_currentMoney":-3,)"
    R"("_currentGameLevel":1.5,"_currentFactoryLevel":4294967296,"_orderOfStages":{"keys":[0,1],"values":[0,0]},)"
    R"("BoxInfoForFactory":[{"StageIndex":99,"_priceOfBox":"abc"},7,{"StageIndex":"2","_priceOfBox":"1E+3"},)"
    R"({"_priceOfBox":12}],"_timeOfLeave":-8},"CurrentThemeIndex":"3","OrderSubjects":[1,null,2],)"
    R"("ABTestStoredData":[],"SizeAnt":1e39,"SizeSubject":"0.5","TutorialCounterTapOnAuto":-1,"Vibration":0})"
    "\n";

const std::string kSalvaged =
    "{\"GameInfo\":{\"_currentMoney\":1e999,\"_allMoney\":-1e999},"
    "\"ABTestStoredData\":{\"NameRunningAbTest\":\"x\xff\x01y\\ud800z\"},\x02"
    "\"CurrentThemeIndex\":2}\n";

// A file that repeats members counts each as its last occurrence says; repairs are told in the records'
// order, whatever the file's.
const std::string kRepeated =
    R"({"GameInfo":{"_currentMoney":5,"pets":1,"_allMoney":"y"},"GameInfo":{"_currentGameLevel":3,"_currentMoney":"x",)"
    R"("BoxInfoForFactory":[{"StageIndex":3,"StageIndex":"x","_priceOfBox":"5","_priceOfBox":[]}],"_stageLevel":[1,"a"],)"
    R"("_stageLevel":[2],"_prestige_stepOfLevel":{"keys":[1],"values":[1,2],"values":[4]}},"SizeAnt":"1.5","SizeAnt":2,)"
    R"("CurrentThemeIndex":2,"CurrentThemeIndex":"x","Vibration":1})";

// Of two dictionaries that cannot be taken in, the first in the records' order is named.
const std::string kTwoBadDictionaries =
    R"({"GameInfo":{"_orderOfStages":{"keys":[1,2],"values":[1]},"_prestige_stepOfLevel":{"keys":[1],"values":[1,2]}}})";

// Leaves most members out, so the golden file also pins what absent members become on load.
const std::string kOlderFile = R"({"GameInfo":{"_currentGameLevel":4,"_currentMoney":100},"Vibration":false,)"
                               R"("CurrentThemeIndex":2,"CurrentThemeIndex":5})";

class SaveGolden : public ::testing::TestWithParam<GoldenCase> {
protected:
    // GDAnts keeps the game in static state shared by the tests of one process, so it is reset
    // before and after each case.
    void SetUp() override { GDAnts::SetData(GDContainer{}); }
    void TearDown() override { GDAnts::SetData(GDContainer{}); }
    tw::test::TempDataFolder _folder;
};

TEST_P(SaveGolden, TheSaveIsTheGoldenFileByteForByte) {
    const auto& golden = GetParam();
    std::string text;
    std::string repairs;
    // An empty std::function is false, which sends the cases that carry a file's text to the other
    // branch.
    if (golden.build) {
        GDAnts::SetData(golden.build());
        text = GDAnts::Text();
    } else {
        auto parsed = GDAnts::Parse(golden.file, false);
        for (const auto& line : parsed.repairs) repairs += line + "\n";
        // The two outcomes in brackets are not part of the repairs list, so they get lines of
        // their own and the .repairs file tells the whole result of the load.
        if (parsed.recordLost) repairs += "(a whole record was lost)\n";
        if (!parsed.data) repairs += "(unusable: " + parsed.problem + ")\n";
        // An unusable file has no data to write, so text stays empty and the reload check below is
        // skipped.
        if (parsed.data) text = GDAnts::Text(parsed);
    }
    const auto savePath = goldenPath(std::string(golden.name) + ".save");
    const auto repairsPath = goldenPath(std::string(golden.name) + ".repairs");
    // Only the variable's presence counts, so even the value 0 turns writing on. The comparisons
    // below then read back what was just written, so such a run does not check the game against
    // the earlier files.
    if (std::getenv("TW_WRITE_GOLDEN")) {
        if (!text.empty()) tw::test::WriteBytes(savePath, text);
        if (!golden.build) tw::test::WriteBytes(repairsPath, repairs);
    }
    EXPECT_EQ(text, tw::test::ReadBytes(savePath));
    if (!golden.build) {
        EXPECT_EQ(repairs, tw::test::ReadBytes(repairsPath));
    }

    // Values out of range are written as they are but would be repaired on loading, so the second
    // save could differ from the first.
    if (!golden.inRange || text.empty()) return;
    // What the game wrote loads as it is and writes the same bytes again.
    const auto again = GDAnts::Parse(text, false);
    ASSERT_NE(again.data, nullptr) << again.problem;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(again.repairs.empty()) << again.repairs.front();
    EXPECT_EQ(GDAnts::Text(again), text);
}

// The name serves as test name and as file name, so it must be unique and made of letters, digits
// and underscores. Renaming a case means renaming its golden files too.
INSTANTIATE_TEST_SUITE_P(Saves, SaveGolden,
                         ::testing::Values(GoldenCase{"fresh", [] { return GDContainer{}; }, {}},
                                           GoldenCase{"mid_game", midGame, {}},
                                           GoldenCase{"dock_1000", [] { return dockOf(1000); }, {}},
                                           GoldenCase{"unicode_strings", unicodeStrings, {}},
                                           GoldenCase{"extreme_numbers", extremeNumbers, {}, false},
                                           GoldenCase{"unknown_members", {}, kUnknownMembers},
                                           GoldenCase{"repaired", {}, kRepaired}, GoldenCase{"salvaged", {}, kSalvaged},
                                           GoldenCase{"older_file", {}, kOlderFile},
                                           GoldenCase{"repeated_members", {}, kRepeated},
                                           GoldenCase{"two_bad_dictionaries", {}, kTwoBadDictionaries}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
