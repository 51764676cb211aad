#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <thread>

#include "crosspromo/CPSaveData.h"
#include "devserver/DevServer.h"
#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/DotNetRecordPeer.h"
#include "support/TempDataFolder.h"

namespace {

// The real game, headless, fed by the development server's sample campaign: a bot that takes its level-ups
// opens the level-up window, beside which the square of another game shows and is reported.
class CrossPromotionRun : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::Options options;
        options.port = 0;
        options.campaignFolder = TW_SOURCE_DIR "/tools/devserver/documents/campaign";
        dev = std::make_unique<devserver::DevServer>(options, [](const std::string&) {});
        ASSERT_TRUE(dev->Bind());
        serving = std::thread([this] { dev->Run(); });
    }
    void TearDown() override {
        if (dev) dev->Stop();
        if (serving.joinable()) serving.join();
    }
    tw::test::BinaryResult run(int seconds) {
        return tw::test::RunBinary("--headless --data-dir '" + data.Path().string() + "' --cp-host " + dev->Address() +
                                   " --autoplay engaged --seed 3 --run-seconds " + std::to_string(seconds));
    }
    std::string hits() {
        httplib::Client client("127.0.0.1", dev->Port());
        auto answer = client.Get("/track/hits");
        return answer ? answer->body : "";
    }
    // The kit's record as the .NET runtime reads it, the peer that wrote the records on devices.
    std::optional<CPSaveData> record() {
        std::string why;
        EXPECT_TRUE(tw::test::DotNetRecordPeer::Available(why)) << why;
        const auto bytes = engine::DataFolder::ReadText(data / ".CPAssets" / "CPData.save");
        return bytes ? tw::test::DotNetRecordPeer::Read(*bytes) : std::nullopt;
    }

    tw::test::TempDataFolder data;
    std::unique_ptr<devserver::DevServer> dev;
    std::thread serving;
};

TEST_F(CrossPromotionRun, TheSquareShowsBesideTheLevelUpWindowAndTheKitKeepsItsRecord) {
    const auto result = run(180);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    // The campaign's creatives are cached.
    int squares = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / ".CPAssets")) {
        if (entry.path().filename().string().find("square-") != std::string::npos) ++squares;
    }
    EXPECT_GE(squares, 1);
    // A square was shown: its impression reached the server.
    EXPECT_NE(hits().find("/track/impression/"), std::string::npos) << hits();

    // The record was written at quit, in the format .NET reads: the displays counted, a square selected,
    // the device id kept.
    const auto saved = record();
    ASSERT_TRUE(saved);
    const int displays = std::accumulate(saved->AdsDisplayNumbers.begin(), saved->AdsDisplayNumbers.end(), 0,
                                         [](int sum, const auto& entry) { return sum + entry.second; });
    EXPECT_GT(displays, 0);
    EXPECT_EQ(saved->JSONAppId, 17);
    EXPECT_EQ(saved->JSONEnvironment, "PROD");
    ASSERT_FALSE(saved->SelectedAdsForFormat.empty());
    EXPECT_EQ(saved->SelectedAdsForFormat.front().first, "square");
    EXPECT_EQ(saved->UDID.size(), 34u);

    // The next start keeps the same device id.
    ASSERT_EQ(run(5).exitCode, 0);
    const auto again = record();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->UDID, saved->UDID);
}

}  // namespace
