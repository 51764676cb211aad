#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TW_SOURCE_DIR) / "tests/e2e/golden";

// The wall-clock stamps of a save, the only values two runs of one seed may disagree on.
std::string blankStamps(const std::string& save) {
    static const std::regex stamps(
        R"re("(_timeOfLeave|_timeLastShowAds|TimeStartGameInTotalSeconds|InstallTrackingEvents_firstGameTime_totalSeconds|LastTimeOfWindowOpening_seconds)":\d+)re");
    return std::regex_replace(save, stamps, "\"$1\":0");
}

struct GoldenRun {
    const char* name;  // the golden files' name, as tools/bot-golden.sh records them
    const char* policy;
    int seconds;
};

// The bot plays exactly as it did when the golden files were recorded: every tap it chose and every
// purchase shows in its minute-by-minute report and in the save it ends with. tools/bot-golden.sh
// records these and checks longer runs, among them one over thirty open stages (half a minute of the
// suite's time, so it stays with the script).
class BotGoldenRun : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(BotGoldenRun, EndsWithTheRecordedReportAndSave) {
    const GoldenRun& run = GetParam();
    tw::test::TempDataFolder data;
    const auto csv = data / "report.csv";
    const auto result = tw::test::RunBinary(
        "--headless --assets '" TW_ASSETS_DIR "' --data-dir '" + data.Path().string() + "' --autoplay " + run.policy +
        " --seed 1 --run-seconds " + std::to_string(run.seconds) + " --report '" + csv.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string name = run.name;
    EXPECT_EQ(tw::test::ReadBytes(csv), tw::test::ReadBytes(kGolden / (name + ".csv")));
    EXPECT_EQ(blankStamps(tw::test::ReadBytes(data / "GDAnts")), tw::test::ReadBytes(kGolden / (name + ".save")));
}

INSTANTIATE_TEST_SUITE_P(Policies, BotGoldenRun,
                         ::testing::Values(GoldenRun{"idle-600", "idle", 600}, GoldenRun{"casual-1200", "casual", 1200},
                                           GoldenRun{"engaged-1200", "engaged", 1200}));

}  // namespace
