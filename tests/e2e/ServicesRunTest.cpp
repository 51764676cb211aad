/*
 * Runs the built program headless and judges it from outside, by its exit code, its output and the
 * files it leaves in a temporary data folder. Both tests go through run, which adds the shared
 * arguments, and then read the folder: sinkEvents tallies the analytics log, reachedTheGame looks
 * for the game's folder. The data folder object has to stay in scope until these reads are done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::TempDataFolder;

tw::test::BinaryResult run(const TempDataFolder& data, const std::string& args) {
    return tw::test::RunBinary("--headless --data-dir '" + data.Path().string() +
                               "' --ab-host http://127.0.0.1:1 --seed 5 " + args);
}

bool reachedTheGame(const TempDataFolder& data) { return std::filesystem::exists(data / "GDAnts"); }

// service -> event -> count
std::map<std::string, std::map<std::string, int>> sinkEvents(const TempDataFolder& data) {
    std::map<std::string, std::map<std::string, int>> events;
    // A log that was not written gives an empty map, which then fails the count checks in the
    // caller.
    std::ifstream in(data / "analytics" / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << line;
        if (json.is_discarded()) continue;
        EXPECT_TRUE(json.contains("time") && json.contains("parameters")) << line;
        ++events[json["service"]][json["event"]];
    }
    return events;
}

TEST(ServicesRun, AnAndroidHalfHourInTheConsentZonePlaysBonusVideosThroughTheSimulatedNetwork) {
    TempDataFolder data;
    const auto result =
        run(data, "--platform android --run-seconds 1800 --region DE --consent accept --autoplay engaged");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Consent: accepted"), std::string::npos);
    EXPECT_NE(result.output.find("WrpMediationAds>> OnRewardedVideoReceivedRewardEvent"), std::string::npos);
    auto events = sinkEvents(data);
    // Looking up an absent service or event yields 0, so the count has to be shown positive before
    // the equalities below mean anything.
    EXPECT_GT(events["social"]["ad_show_rewarded"], 0);
    EXPECT_EQ(events["social"]["ad_show_rewarded"], events["event-analytics"]["ad_show_rewarded"]);
    EXPECT_EQ(events["social"]["ad_show_rewarded"], events["attribution"]["ad_rewarded_shown"]);
    EXPECT_GT(events["event-analytics"]["level_achieved"], 0);
    EXPECT_GT(events["social"]["bonus_upmoney"], 0);
    EXPECT_EQ(events["install-tracking"]["1st_rewarded"], 1);
}

TEST(ServicesRun, OutsideTheZonesNothingIsAskedAndWaitingForConsentNeverStartsTheGame) {
    struct Case {
        const char* region;
        bool plays;
    };
    // Nobody answers (--consent wait): outside the zones the game starts all the same.
    for (const Case c : {Case{"US", true}, Case{"FR", false}}) {
        SCOPED_TRACE(c.region);
        TempDataFolder data;
        const auto result = run(data, std::string("--run-seconds 20 --consent wait --region ") + c.region);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        // FR lies in a zone, so the unanswered question holds the game back for the whole 20
        // seconds, while US plays.
        EXPECT_EQ(reachedTheGame(data), c.plays);
        const auto settings = tw::test::ReadBytes(data / "settings.json");
        EXPECT_EQ(settings.find("plexa_gdpr_agreement"), std::string::npos) << "nobody answered";
        EXPECT_EQ(result.output.find("Consent: accepted"), std::string::npos);
    }
}

}  // namespace
