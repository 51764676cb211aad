#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ads/SDKs.h"
#include "ads/WrpZandrilCP.h"
#include "ads/WrpZandrilCPSquare.h"
#include "crosspromo/CPDeployment.h"
#include "crosspromo/CPDisplayAsset.h"
#include "crosspromo/SquareController.h"
#include "devserver/SampleCreatives.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "support/SquareCampaign.h"
#include "ui/UIWindowSystem.h"

namespace {

using namespace std::chrono_literals;

// The real game with a cross-promotion server of one square video, whose creative the test may hold back.
class SquareZone : public tw::test::GameFixture {
protected:
    SquareZone() {
        std::string error;
        EXPECT_TRUE(devserver::WriteSampleVideo(dataFolder / "square.mp4",
                                                {.width = 64, .height = 64, .frames = 30, .sound = false}, error))
            << error;
        video = tw::test::ReadBytes(dataFolder / "square.mp4");
        std::filesystem::remove(dataFolder / "square.mp4");
        CPDeployment::Override(CPDeployment{server.Url(""), server.Url("")});
    }
    ~SquareZone() override {
        holdCreative = false;
        SDKs::Destroy();
    }

    void Boot() {
        BootIntoGame();
        Step(0.05);
        square = engine::World::Get().FindObjectOfType<WrpZandrilCPSquare>();
        ASSERT_NE(square, nullptr);
    }
    static WrpZandrilCP& Wrapper() { return *SDKs::Instance()->CP(); }
    bool WaitForCreative() {
        return engine::HeadlessBackend::StepUntil([] { return SDKs::Instance()->CP()->IsSquareReady(); }, 20);
    }
    static void OpenLevelUp() {
        GameDirector::Instance()->UIWindowSystem()->RequestToShowWindow(WindowId::BonusLevelUp);
    }
    static void CloseWindow() { GameDirector::Instance()->UIWindowSystem()->RequestToHideCurrentWindow(); }
    // The zone is on screen and drawn (its canvas group is opaque).
    bool Visible() const { return square->IsVisible(); }
    bool Playing() const {
        const auto& zone = *square->_currentSquare;
        return zone.gameObject().ActiveInHierarchy() && zone.videoPlayer->IsPlaying();
    }

    std::string video;
    std::atomic<bool> holdCreative{false};
    tw::test::LoopbackServer server{[this](httplib::Server& s) {
        s.Post("/api/v1/campaigns/placements", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(tw::test::SquareCampaign(server.Url(""), false), "application/json");
        });
        s.Get("/square-7.mp4", [this](const httplib::Request&, httplib::Response& response) {
            for (int waited = 0; holdCreative && waited < 200; ++waited) std::this_thread::sleep_for(50ms);
            response.set_header("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT");
            response.set_content(video, "video/mp4");
        });
        s.Get("/impression", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    }};
    WrpZandrilCPSquare* square = nullptr;
};

// With a creative in hand, the level-up window shows it at once and the zone fades in 0.3 seconds of
// game time later; closing the window hides it at once.
TEST_F(SquareZone, TheSquareFadesInThreeTenthsOfASecondAfterTheWindowOpens) {
    Boot();
    ASSERT_TRUE(WaitForCreative());
    OpenLevelUp();
    Step(0.05);
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(Visible());
    RunFor(0.2);
    EXPECT_FALSE(Visible());
    RunFor(0.1);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(Playing());

    CloseWindow();
    Step(0.05);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(square->_currentSquare->gameObject().ActiveInHierarchy());
}

// A window that closes while the square still waits for its creative stops the wait: the zone stays
// hidden when the creative arrives, and the creative waits in hand for the next window, which shows it
// at once.
TEST_F(SquareZone, HideDuringTheWaitKeepsTheZoneHiddenAndTheCreativeForTheNextWindow) {
    holdCreative = true;
    Boot();
    OpenLevelUp();
    RunFor(1);
    EXPECT_FALSE(Wrapper().IsSquareReady());
    EXPECT_FALSE(Visible());
    CloseWindow();
    Step(0.05);

    holdCreative = false;
    ASSERT_TRUE(WaitForCreative());
    RunFor(1);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(Wrapper().IsSquareReady());

    OpenLevelUp();
    Step(0.05);
    EXPECT_TRUE(Playing());
    RunFor(0.3);
    EXPECT_TRUE(Visible());
}

struct MaskStep {
    const char* title;
    bool fileThere;
    const char* variant;
    engine::Vec2 size;
    float y;
};

// The same square shows creative after creative: without a title line the mask takes the line's place
// (the taller "B", 30 units up), with one it goes back ("A"). The picture shows the mask's texture until
// the video replaces it, and keeps it when there is no video.
TEST_F(SquareZone, TheMaskFollowsWhetherTheCreativeHasATitle) {
    Boot();
    ASSERT_TRUE(WaitForCreative());
    OpenLevelUp();
    RunFor(0.5);
    SquareController& zone = *square->_currentSquare;
    ASSERT_TRUE(Visible());
    EXPECT_EQ(zone.videoZone->Sprite()->name, "Sprites/square/mask_square_video_A");

    std::string error;
    ASSERT_TRUE(devserver::WriteSampleVideo(dataFolder / "next.mp4",
                                            {.width = 64, .height = 64, .frames = 30, .sound = false}, error))
        << error;
    const MaskStep steps[] = {
        {"", true, "B", {300, 200}, 30},
        {"Grow your colony", false, "A", {300, 170}, 0},
        {"", true, "B", {300, 200}, 30},
    };
    for (const MaskStep& step : steps) {
        SCOPED_TRACE(std::string("title \"") + step.title + "\"");
        auto asset = std::make_shared<CPDisplaySquare>();
        asset->Path = (dataFolder / (step.fileThere ? "next.mp4" : "gone.mp4")).string();
        asset->Type = MediaType::media_video;
        asset->VideoTitle = step.title;
        zone.Init(asset);
        RunFor(0.3);

        const std::string mask = std::string("Sprites/square/mask_square_video_") + step.variant;
        ASSERT_NE(zone.videoZone->Sprite(), nullptr);
        EXPECT_EQ(zone.videoZone->Sprite()->name, mask);
        const engine::RectTransform& frame = zone.videoZone->transform();
        EXPECT_EQ(frame.sizeDelta.x, step.size.x);
        EXPECT_EQ(frame.sizeDelta.y, step.size.y);
        EXPECT_EQ(frame.localPosition.x, 0);
        EXPECT_EQ(frame.localPosition.y, step.y);
        EXPECT_EQ(zone.title->GetText(), step.title);
        const auto& shown = zone.videoPlayer->gameObject().GetComponent<engine::Image>()->Sprite();
        ASSERT_NE(shown, nullptr);
        if (step.fileThere) {
            EXPECT_EQ(shown, zone.videoPlayer->Texture());
        } else {
            EXPECT_EQ(shown->name, mask);
        }
    }
}

struct ScaleCase {
    const char* name;
    float markersApart;
    float zoneHeight;
    float scale;
};

class SquareZoneScale : public SquareZone, public ::testing::WithParamInterface<ScaleCase> {};

// The zone fills the space between its markers, never beyond 1.2 times its size: the game's own band
// (410 units for a zone of 340) is capped at 1.2.
TEST_P(SquareZoneScale, FillsTheSpaceBetweenItsMarkersUpToItsLargestScale) {
    Boot();

    EXPECT_FLOAT_EQ(square->_currentSquare->transform().localScale.x, 1.2f);
    square->_top->Transform().localPosition.y = square->_bottom->Transform().localPosition.y + GetParam().markersApart;
    square->_currentSquare->transform().sizeDelta.y = GetParam().zoneHeight;
    square->udpateRect();
    const auto scale = square->_currentSquare->transform().localScale;
    EXPECT_FLOAT_EQ(scale.x, GetParam().scale);
    EXPECT_FLOAT_EQ(scale.y, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Markers, SquareZoneScale,
                         ::testing::Values(ScaleCase{"Capped", 300, 200, 1.2f}, ScaleCase{"Shrunk", 100, 200, 0.5f}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
