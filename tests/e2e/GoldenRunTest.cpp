#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

// The save with its wall-clock stamps blanked: the run's clock starts at the real time of day, so they
// are the only values that differ between two runs of the same seed, start and length.
std::string withoutStamps(const std::string& save) {
    static const std::regex stamps(
        R"re("(_timeOfLeave|TimeStartGameInTotalSeconds|InstallTrackingEvents_firstGameTime_totalSeconds|LastTimeOfWindowOpening_seconds)":\d+)re");
    return std::regex_replace(save, stamps, "\"$1\":0");
}

struct GoldenRun {
    const char* name;
    const char* start;  // the save the run starts from; empty for a new player
    int seed;
    int seconds;
    const char* golden;  // the save the run ended in when it was recorded
};

// Seeded runs of the engaged bot, recorded once: however the game computes its frames, it must play
// exactly as it did then.
class GoldenRunTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenRunTest, EndsInTheRecordedSave) {
    const GoldenRun& run = GetParam();
    tw::test::TempDataFolder data;
    if (*run.start) tw::test::WriteBytes(data / "GDAnts", tw::test::ReadBytes(kGolden / run.start));
    const auto result =
        tw::test::RunBinary("--headless --data-dir '" + data.Path().string() + "' --autoplay engaged --seed " +
                            std::to_string(run.seed) + " --run-seconds " + std::to_string(run.seconds));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(withoutStamps(tw::test::ReadBytes(data / "GDAnts")), tw::test::ReadBytes(kGolden / run.golden));
}

INSTANTIATE_TEST_SUITE_P(Seeded, GoldenRunTest,
                         ::testing::Values(GoldenRun{"NewPlayer", "", 3, 600, "fresh-seed3-600s.json"},
                                           GoldenRun{"ThirtyStages", "thirty-stages-start.json", 5, 300,
                                                     "thirty-stages-seed5-300s.json"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
