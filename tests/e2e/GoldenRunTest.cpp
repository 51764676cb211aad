#include <gtest/gtest.h>

#include <filesystem>
#include <future>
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

// The save a seeded headless run of the engaged bot ends in; extra options are appended.
std::string play(const std::string& start, int seed, int seconds, const std::string& extra) {
    tw::test::TempDataFolder data;
    if (!start.empty()) tw::test::WriteBytes(data / "GDAnts", tw::test::ReadBytes(kGolden / start));
    const auto result =
        tw::test::RunBinary("--headless --data-dir '" + data.Path().string() + "' --autoplay engaged --seed " +
                            std::to_string(seed) + " --run-seconds " + std::to_string(seconds) + " " + extra);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return withoutStamps(tw::test::ReadBytes(data / "GDAnts"));
}

// Seeded runs of the engaged bot, recorded once with every frame computed: computed frame by frame or
// passing over the frames in which nothing is due, the game must play exactly as it did then.
class GoldenRunTest : public ::testing::TestWithParam<std::tuple<GoldenRun, const char*>> {};

TEST_P(GoldenRunTest, EndsInTheRecordedSave) {
    const auto& [run, mode] = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    // The column of thirty stages takes minutes under the sanitizers; the new player's runs go through the
    // same code, and the plain build plays the column.
    if (*run.start) GTEST_SKIP() << "the thirty-stage column is played by the build without sanitizers";
#endif
    EXPECT_EQ(play(run.start, run.seed, run.seconds, mode), tw::test::ReadBytes(kGolden / run.golden));
}

INSTANTIATE_TEST_SUITE_P(Seeded, GoldenRunTest,
                         ::testing::Combine(::testing::Values(GoldenRun{"NewPlayer", "", 3, 600,
                                                                        "fresh-seed3-600s.json"},
                                                              GoldenRun{"ThirtyStages", "thirty-stages-start.json", 5,
                                                                        300, "thirty-stages-seed5-300s.json"}),
                                            ::testing::Values("--every-frame", "")),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (*std::get<1>(param.param) ? "EveryFrame" : "PassingIdleFrames");
                         });

// A game hour of a new player, both ways at once (two processes, so that the suite waits for one).
TEST(FastForwardRun, AGameHourEndsInTheSameSaveFrameByFrameAndPassingIdleFrames) {
#if defined(__SANITIZE_ADDRESS__)
    // Two game hours under the sanitizers take several minutes of a small machine; the sanitizers look at
    // the same code in the shorter golden runs above, and the plain build plays the whole hour.
    GTEST_SKIP() << "a game hour is played by the build without sanitizers";
#endif
    auto everyFrame = std::async(std::launch::async, [] { return play("", 11, 3600, "--every-frame"); });
    const std::string passing = play("", 11, 3600, "");
    const std::string stepped = everyFrame.get();
    EXPECT_NE(stepped.find("\"_currentGameLevel\":"), std::string::npos) << stepped;
    EXPECT_EQ(passing, stepped);
}

}  // namespace
