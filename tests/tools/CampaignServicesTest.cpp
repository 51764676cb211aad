/*
 * Checks the development server's campaign, creative and tracking answers over real HTTP, then
 * runs the game's own campaign and file managers against the sample campaign. A test calls Start
 * first: it binds the server, runs it on a second thread and returns once it is running. Requests
 * then go through short-lived clients aimed at the port the server got. TearDown stops the server
 * and joins its thread, also when an assertion ended the test early.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "crosspromo/CPDeployment.h"
#include "crosspromo/CPFileManager.h"
#include "crosspromo/CPJSONManager.h"
#include "crosspromo/MediaType.h"
#include "devserver/CreativeService.h"
#include "devserver/DevServer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/video/VideoDecoder.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace {

const std::string kSampleCampaigns = std::string(TW_SOURCE_DIR) + "/tools/devserver/documents/campaign";

// The development server on a free loopback port with a campaign folder of the test's choosing.
class CampaignServicesTest : public tw::test::WorldFixture {
protected:
    void Start(const std::filesystem::path& campaignFolder) {
        devserver::Options options;
        // Port 0 lets the system pick a free port, so the number is known only after Bind; the
        // tests read it through Port() or Address().
        options.port = 0;
        options.campaignFolder = campaignFolder;
        server = std::make_unique<devserver::DevServer>(options, nullptr);
        ASSERT_TRUE(server->Bind());
        // Run keeps its thread for as long as the server serves, so it gets one of its own. The
        // wait below keeps a test's first request from going out before the server is running.
        serving = std::thread([this] { server->Run(); });
        while (!server->IsRunning()) std::this_thread::yield();
    }
    void TearDown() override {
        // Stop comes before the join, which waits for Run to return. The two checks cover a test
        // that never got as far as creating the server or starting the thread.
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }
    httplib::Client Client() const { return httplib::Client("127.0.0.1", server->Port()); }
    httplib::Result PostGameId(const std::string& id) {
        // The id goes into the form body exactly as given, so a case can carry its own escapes:
        // "..%2F54" reaches the server as the form value "../54".
        return Client().Post("/api/v1/campaigns/placements", "gameId=" + id, "application/x-www-form-urlencoded");
    }

    tw::test::TempDataFolder campaigns;
    std::unique_ptr<devserver::DevServer> server;
    std::thread serving;
};

// Game 54 has a document of its own and game 17 falls back to campaign.json. An id that climbs out
// of the folder, or an empty one, is refused with 400 and gets no fallback.
TEST_F(CampaignServicesTest, CampaignsAreAnsweredPerGameFromTheFolder) {
    std::ofstream(campaigns / "54.json") << R"({"for":"54","links":"{server}/creatives/square-1.png"})";
    std::ofstream(campaigns / "campaign.json") << R"({"for":"every game"})";
    Start(campaigns.Path());
    struct Case {
        std::string gameId;
        int status;
        std::string body;
    };
    // The {server} mark in the stored document must come back as the server's address, which holds
    // a port not known until Start has run.
    const std::string own = R"({"for":"54","links":")" + server->Address() + R"(/creatives/square-1.png"})";
    for (const Case& c : {Case{"54", 200, own}, Case{"17", 200, R"({"for":"every game"})"}, Case{"..%2F54", 400, ""},
                          Case{"", 400, ""}}) {
        auto result = PostGameId(c.gameId);
        ASSERT_TRUE(result) << c.gameId;
        EXPECT_EQ(result->status, c.status) << c.gameId;
        if (c.status == 200) {
            EXPECT_EQ(result->body, c.body) << c.gameId;
        }
    }
    // The server is still running here: without the fallback document the same id 17 turns from
    // 200 to 404.
    std::filesystem::remove(campaigns / "campaign.json");
    EXPECT_EQ(PostGameId("17")->status, 404);
}

// The PNG's width and height from its header chunk.
std::optional<std::pair<int, int>> pngSize(const std::string& bytes) {
    // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each for width
    // and height, so the reads below end at the last byte checked, 23.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // PNG numbers are big-endian. A height of 640 is stored as 00 00 02 80, giving 512 + 128. The
    // casts matter for bytes from 0x80 up: as a signed char, 0x80 would widen to -128 and spoil
    // the other bits.
    const auto be32 = [&bytes](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return std::pair{be32(16), be32(20)};
}

TEST_F(CampaignServicesTest, CreativesAreDrawnPicturesWithADateToRevalidate) {
    Start(campaigns.Path());
    auto first = Client().Get("/creatives/square-7.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->get_header_value("Last-Modified"), devserver::CreativeService::kLastModified);
    EXPECT_EQ(pngSize(first->body), (std::pair{300, 300}));
    EXPECT_EQ(pngSize(Client().Get("/creatives/interstitial-7.png")->body), (std::pair{360, 640}));
    EXPECT_NE(Client().Get("/creatives/square-8.png")->body, first->body) << "each creative looks like itself";

    struct Case {
        const char* since;
        int status;
    };
    // A date equal to or later than the creative's own gives 304 without a body; an earlier one,
    // even by a second before 2024, gives the picture again. Text that is no date counts as no
    // condition, so it gives 200 too.
    for (const Case& c : {Case{devserver::CreativeService::kLastModified, 304},
                          Case{"Tue, 02 Jan 2024 00:00:00 GMT", 304}, Case{"Sun, 31 Dec 2023 23:59:59 GMT", 200},
                          Case{"Mon, 01 Jan 0001 00:00:00 GMT", 200}, Case{"last week", 200}}) {
        auto result = Client().Get("/creatives/square-7.png", {{"If-Modified-Since", c.since}});
        ASSERT_TRUE(result) << c.since;
        EXPECT_EQ(result->status, c.status) << c.since;
        if (c.status == 304) {
            EXPECT_TRUE(result->body.empty()) << c.since;
        }
    }
    // A path that climbs out of the creatives and a kind of picture the server does not offer both
    // end in 404.
    EXPECT_EQ(Client().Get("/creatives/../campaign.json")->status, 404);
    EXPECT_EQ(Client().Get("/creatives/banner-1.png")->status, 404);
}

// One served video and the frame size the decoder must report for it; the name becomes the last
// part of the test's name.
struct VideoCase {
    const char* name;
    const char* path;
    int width, height;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SampleVideos : public CampaignServicesTest, public ::testing::WithParamInterface<VideoCase> {};

// The square and interstitial videos are the server's own encodings, with their sound, under the same
// date as the pictures.
TEST_P(SampleVideos, AreServedWithTheirDateToRevalidate) {
    Start(campaigns.Path());
    auto video = Client().Get(GetParam().path);
    ASSERT_TRUE(video);
    ASSERT_EQ(video->status, 200);
    EXPECT_EQ(video->get_header_value("Content-Type"), "video/mp4");
    EXPECT_EQ(video->get_header_value("Last-Modified"), devserver::CreativeService::kLastModified);
    // The decoder opens a path, not bytes in memory, so the body is first written to the test's
    // temporary folder, which is removed with the fixture.
    const auto file = campaigns / "served.mp4";
    tw::test::WriteBytes(file, video->body);
    engine::VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.string(), true)) << decoder.Error();
    EXPECT_EQ(decoder.Width(), GetParam().width);
    EXPECT_EQ(decoder.Height(), GetParam().height);
    EXPECT_TRUE(decoder.HasSound()) << decoder.SoundError();

    auto again = Client().Get(GetParam().path, {{"If-Modified-Since", devserver::CreativeService::kLastModified}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SampleVideos,
                         ::testing::Values(VideoCase{"Square", "/creatives/square-101.mp4", 512, 512},
                                           VideoCase{"Interstitial", "/creatives/interstitial-201.mp4", 540, 960}),
                         [](const auto& row) { return std::string(row.param.name); });

// Hits are counted under the path alone: the click's remote_click_id query is not part of its key.
// The comparison is of the whole object, so the request for /track/hits must not show up in it
// either.
TEST_F(CampaignServicesTest, TrackingLinksAreCountedByPath) {
    Start(campaigns.Path());
    Client().Get("/track/impression/101/square_rewarded");
    Client().Get("/track/impression/101/square_rewarded");
    auto click = Client().Get("/track/click/101/square_rewarded?remote_click_id=cp1234");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->status, 200);
    auto hits = Client().Get("/track/hits");
    ASSERT_TRUE(hits);
    EXPECT_EQ(nlohmann::json::parse(hits->body),
              (nlohmann::json{{"/track/click/101/square_rewarded", 1}, {"/track/impression/101/square_rewarded", 2}}));
}

// The game's own kit against the sample: the campaign translates, every creative of it downloads, and
// the next start revalidates each one without a second download.
TEST_F(CampaignServicesTest, TheSampleCampaignServesTheKitEndToEnd) {
    Start(kSampleCampaigns);
    CPDeployment deployment;
    // The address can be given only now, since the port is settled in Start.
    deployment.ProdUrl = server->Address();
    CPDeployment::Override(deployment);

    // Success and failure are counted apart, so the wait below ends on either and the assertion
    // after it tells which one came.
    struct Results : ICPJSONCallbacks {
        int loaded = 0, failed = 0;
        void JSONLoaded() override { ++loaded; }
        void JSONFailedLoading() override { ++failed; }
    } results;
    auto* kit = engine::GameObject::Create("CPKit");
    auto* json = kit->AddComponent<CPJSONManager>();
    auto* files = kit->AddComponent<CPFileManager>();
    files->LoadSavedData(nullptr);
    json->SetCallbacks(&results);
    json->SetAppId(54);
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil([&] { return results.loaded + results.failed > 0; }, 10));
    ASSERT_EQ(results.loaded, 1);
    const CPJSON& campaign = json->JSONContent();
    ASSERT_EQ(campaign.Ads.size(), 4u);

    int ready = 0;
    for (const CPJSONAd& ad : campaign.Ads) {
        // A file counts as ready only if the video decoder can open it, so a download that arrives
        // damaged leaves the count below four and the wait fails.
        files->LoadAsset(ad.Media.at("asset_url"), MediaTypeFromString(ad.Media.at("asset_type")),
                         [&ready](const std::string& path) { ready += engine::VideoDecoder().Open(path) ? 1 : 0; });
    }
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil([&] { return ready == 4; }, 10));
    EXPECT_EQ(files->AssetsTimeStamp().size(), 4u);

    // A second file manager plays the next start: it is given the time stamps the first one
    // gathered, which let it ask whether each file has changed.
    auto* nextStart = engine::GameObject::Create("CPKit")->AddComponent<CPFileManager>();
    nextStart->LoadSavedData(&files->AssetsTimeStamp());
    int unchanged = 0;
    // The load callback below does nothing; the proof that a file was kept is the log line,
    // counted once per unchanged asset.
    const auto listener = engine::Log::Listen([&unchanged](engine::LogLevel, const std::string& line) {
        if (line.find("didn't change") != std::string::npos) ++unchanged;
    });
    for (const CPJSONAd& ad : campaign.Ads) {
        nextStart->LoadAsset(ad.Media.at("asset_url"), MediaType::media_image, [](const std::string&) {});
    }
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil([&] { return unchanged == 4; }, 10));
}

}  // namespace
