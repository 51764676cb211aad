#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "devserver/DevServer.h"
#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

// The save of a run with the wall-clock stamps blanked out: the only values that may differ between
// two runs of the same seed, data and length.
std::string runAndReadSave(const tw::test::TempDataFolder& data, const std::string& seed, const std::string& host,
                           const std::string& more = " --run-seconds 120") {
    const auto result = tw::test::RunBinary("--headless --data-dir '" + data.Path().string() + "' --ab-host " + host +
                                            more + " --seed " + seed);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string text = engine::DataFolder::ReadText(data / "GDAnts").value_or("");
    static const std::regex stamps(
        R"re("(_timeOfLeave|TimeStartGameInTotalSeconds|InstallTrackingEvents_firstGameTime_totalSeconds|LastTimeOfWindowOpening_seconds)":\d+)re");
    return std::regex_replace(text, stamps, "\"$1\":0");
}

// The seed reaches the game's random draws: served an A/B document that enrols every player in one of
// two tests, drawn at random, runs of the same seed end alike and runs of two seeds part ways.
class RepeatableRun : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"tunnel_works.json", "tunnel_works_and.json"}) {
            std::ofstream(served / name)
                << R"({"DefaultValue":{"InABTestsFilter":100},"ABTests":{"Slow":{"XpMultiplier":0.5},"Fast":{"XpMultiplier":4.0}}})";
        }
        devserver::Options options;
        options.port = 0;
        options.abTestFolder = served.Path();
        dev = std::make_unique<devserver::DevServer>(options, [](const std::string&) {});
        ASSERT_TRUE(dev->Bind());
        serving = std::thread([this] { dev->Run(); });
    }
    void TearDown() override {
        if (dev) dev->Stop();
        if (serving.joinable()) serving.join();
    }
    std::string run(const std::string& seed, const std::string& more = " --run-seconds 120") {
        tw::test::TempDataFolder data;
        return runAndReadSave(data, seed, dev->Address(), more);
    }

    tw::test::TempDataFolder served;
    std::unique_ptr<devserver::DevServer> dev;
    std::thread serving;
};

TEST_F(RepeatableRun, SameSeedSameDataSameLengthEndsInTheSameSaveAndAnotherSeedDoesNot) {
    const std::string a = run("7");
    const std::string b = run("7");
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\"_allMoney\":"), std::string::npos);
    EXPECT_EQ(a.find("\"_allMoney\":0,"), std::string::npos) << "the loop earned money:\n" << a;

    // Seeds whose first draws pick the two different tests.
    const std::string c = run("2");
    EXPECT_NE(a, c);
    const std::regex test("\"NameRunningAbTest\":\"(\\w+)\"");
    std::smatch first, other;
    ASSERT_TRUE(std::regex_search(a, first, test)) << a;
    ASSERT_TRUE(std::regex_search(c, other, test)) << c;
    EXPECT_NE(first[1].str(), other[1].str());
}

// As Android the simulated mediation, social and event-analytics services answer from their worker
// thread; their answers reach the game in frames its clock chose, so a bot that watches every video the
// network fills still plays the same game twice.
TEST_F(RepeatableRun, AnAndroidRunWithTheSimulatedServicesEndsInTheSameSave) {
    const std::string more = " --platform android --autoplay engaged --run-seconds 300";
    const std::string a = run("5", more);
    EXPECT_NE(a.find("\"_allMoney\":"), std::string::npos);
    EXPECT_EQ(run("5", more), a);
    EXPECT_EQ(run("5", more), a);
}

}  // namespace
