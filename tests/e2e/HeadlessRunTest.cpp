#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::RunBinary;

class HeadlessRun : public ::testing::Test {
protected:
    tw::test::BinaryResult run(const std::string& extra = "") {
        // Nothing answers on port 1, so every run plays on the built-in A/B document.
        return RunBinary("--headless --data-dir '" + data.Path().string() + "' --run-seconds 2 " + extra);
    }
    std::string saved(const char* name = "GDAnts") const {
        return engine::DataFolder::ReadText(data / name).value_or("");
    }
    tw::test::TempDataFolder data;
};

// "[0,1,...,n-1]" or n zeros.
std::string list(int n, bool counting) {
    std::string text = "[";
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + std::to_string(counting ? i : 0);
    return text + "]";
}

TEST_F(HeadlessRun, FreshGameWritesTheSaveFileInItsExactForm) {
    const auto result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("StartInit is started."), std::string::npos);
    // The two clock stamps are the only parts that differ between runs.
    const std::regex stamps(R"re("_timeOfLeave":(\d+)\}.*"TimeStartGameInTotalSeconds":(\d+),)re");
    std::smatch match;
    const std::string text = saved();
    ASSERT_TRUE(std::regex_search(text, match, stamps)) << text;
    // The rewarded-video milestones count from the first start.
    std::smatch firstStart;
    ASSERT_TRUE(std::regex_search(text, firstStart,
                                  std::regex(R"re("InstallTrackingEvents_firstGameTime_totalSeconds":(\d+))re")));
    // The first launch keeps the built-in A/B document as its cache.
    const auto builtIn = engine::DataFolder::ReadText(std::string(TW_ASSETS_DIR) + "/abtest/tunnel_works.json");
    ASSERT_TRUE(builtIn);
    const std::string expected =
        // Building the column asks every one of the 30 stages for its display number and prestige steps,
        // which stores the first answers.
        R"({"GameInfo":{"_forSerialized":"0","_stageLevel":[0],"_prestige_stepOfLevel":{"keys":)" + list(30, true) +
        R"(,"values":)" + list(30, false) +
        R"(},"_allMoney":0,"_allMoneyForLastLevelUp":0,"_currentMoney":30,"_currentGameLevel":0,"_currentFactoryLevel":0,)"
        R"("_orderOfStages":{"keys":)" +
        list(30, true) + R"(,"values":)" + list(30, true) + R"(},"BoxInfoForFactory":[],"_timeOfLeave":)" +
        match[1].str() +
        R"(},"CurrentThemeIndex":1,"OrderSubjects":[],"ABTestStoredData":{"FirstStart":false,"CacheAbTestJson":)" +
        nlohmann::json(*builtIn).dump() +
        R"(,"NameRunningAbTest":""},"InstallTrackingEvents_firstGameTime_totalSeconds":)" + firstStart[1].str() +
        R"(,"InstallTrackingEvents_counterRewardedAds":0,"StoredDataRatingPopupInfo":{"NumberOfDiplay":0,)"
        R"("LastTimeOfWindowOpening_seconds":0,"Rated":false},"SizeAnt":1,"SizeSubject":1.1,"TutorialCounterSlides":0,)"
        R"("TutorialCounterTapOnStageIterations":0,"TutorialCounterTapOnStage":0,"TutorialCounterTapOnAuto":0,)"
        R"("TimeStartGameInTotalSeconds":)" +
        match[2].str() + R"(,"Vibration":true})" + "\n";
    EXPECT_EQ(text, expected);
    EXPECT_GE(std::stoll(match[1].str()), std::stoll(match[2].str())) << "left after it started";
    EXPECT_GT(std::stoll(firstStart[1].str()), 0);
}

TEST_F(HeadlessRun, AFastForwardRunLeavesAsLateAsTheGameTimeItPlayed) {
    // Five game minutes take a few real seconds; the leave time, the interstitial gate and the rating
    // schedule must see the five minutes, or a seeded run would depend on the machine's speed.
    const auto result = RunBinary("--headless --data-dir '" + data.Path().string() + "' --run-seconds 300");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto json = nlohmann::json::parse(saved());
    const long long started = json["TimeStartGameInTotalSeconds"];
    const long long left = json["GameInfo"]["_timeOfLeave"];
    EXPECT_GE(left - started, 299);
    EXPECT_LE(left - started, 330) << "the boot's own frames are all the clock may add";
}

TEST_F(HeadlessRun, SecondRunReadsTheSaveBack) {
    ASSERT_EQ(run().exitCode, 0);
    auto json = nlohmann::ordered_json::parse(saved());
    json["GameInfo"]["_currentMoney"] = 1234.5;
    json["GameInfo"]["_currentGameLevel"] = 3;
    json["CurrentThemeIndex"] = 2;
    std::ofstream(data / "GDAnts") << json.dump() << "\n";

    ASSERT_EQ(run().exitCode, 0);
    const auto again = nlohmann::json::parse(saved());
    EXPECT_EQ(again["GameInfo"]["_currentMoney"], 1234.5);
    EXPECT_EQ(again["GameInfo"]["_currentGameLevel"], 3);
    EXPECT_EQ(again["CurrentThemeIndex"], 2);
}

TEST_F(HeadlessRun, CorruptSaveIsKeptAsideAndTheGameStartsFresh) {
    const std::string garbage = "{\"GameInfo\": {\"_currentMoney\": 99";  // cut off mid-write
    std::ofstream(data / "GDAnts") << garbage;
    const auto result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(saved("GDAnts.corrupt1"), garbage);
    EXPECT_EQ(nlohmann::json::parse(saved())["GameInfo"]["_currentMoney"], 30);
    EXPECT_NE(result.output.find("kept as " + (data / "GDAnts.corrupt1").string()), std::string::npos) << result.output;
}

TEST_F(HeadlessRun, ReportsOneStatusLinePerGameMinute) {
    const auto result = RunBinary("--headless --data-dir '" + data.Path().string() + "' --run-seconds 121");
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("[1 min] level 1, money $"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("[2 min] level 1, money $"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(", stages open 1, boxes in the dock "), std::string::npos);
    EXPECT_EQ(result.output.find("[3 min]"), std::string::npos);
}

}  // namespace
