#include <httplib.h>

#include <filesystem>
#include <string>

#include "ads/SDKs.h"
#include "ads/WrpZandrilCP.h"
#include "ads/WrpZandrilCPSquare.h"
#include "crosspromo/CPDeployment.h"
#include "crosspromo/SquareController.h"
#include "devserver/SampleCreatives.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "sdl/GameWindowFixture.h"
#include "support/SquareCampaign.h"
#include "ui/UIWindowSystem.h"

namespace engine::test {
namespace {

// The real game in the window, fed by a cross-promotion server of one square video.
class SquareOnScreen : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        const auto file = dataFolder / "served.mp4";
        ASSERT_TRUE(
            devserver::WriteSampleVideo(file, {.width = 128, .height = 128, .frames = 60, .sound = false}, error))
            << error;
        video = tw::test::ReadBytes(file);
        std::filesystem::remove(file);
        CPDeployment::Override(CPDeployment{server.Url(""), server.Url("")});
    }
    void TearDown() override {
        GameWindowFixture::TearDown();
        CPDeployment::Reload();
    }

    // The frame number stamped on the square's picture as the window shows it: the video is square, so
    // it fills the height of its rectangle, centred.
    static int StampOnScreen(const Picture& screen, const SquareController& square) {
        Vec2 corners[4];
        square.videoPlayer->gameObject().Transform().GetWorldCorners(corners);
        const Vec2 topLeft = Canvas::CanvasToScreen(corners[1]);
        const Vec2 bottomRight = Canvas::CanvasToScreen(corners[3]);
        const float side = bottomRight.y - topLeft.y;
        const float left = (topLeft.x + bottomRight.x - side) / 2;
        int number = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const Rgb pixel =
                screen.At(static_cast<int>(left + (2 * bit + 1) * side / 16), static_cast<int>(topLeft.y + side / 16));
            number = number * 2 + (pixel.g > 127 ? 1 : 0);
        }
        return number;
    }
    static int StampInTexture(const SquareController& square) {
        const auto& texture = *square.videoPlayer->Texture();
        return devserver::SampleFrameNumber(texture.pixels, texture.width, texture.height);
    }

    // Opens the level-up window once the creative is in hand and returns its square, faded in and playing.
    const SquareController& ShowSquareBesideLevelUp() {
        EXPECT_TRUE(HeadlessBackend::StepUntil([] { return SDKs::Instance()->CP()->IsSquareReady(); }, 20));
        director->UIWindowSystem()->RequestToShowWindow(WindowId::BonusLevelUp);
        EXPECT_TRUE(StepUntil([] { return World::Get().FindObjectOfType<WrpZandrilCPSquare>()->IsVisible(); }, 2));
        StepUntil([] { return false; }, 0.5);
        return *World::Get().FindObjectOfType<WrpZandrilCPSquare>()->_currentSquare;
    }
    std::string video;
    tw::test::LoopbackServer server{[this](httplib::Server& s) {
        s.Post("/api/v1/campaigns/placements", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(tw::test::SquareCampaign(server.Url(""), true), "application/json");
        });
        s.Get("/square-7.mp4", [this](const httplib::Request&, httplib::Response& response) {
            response.set_header("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT");
            response.set_content(video, "video/mp4");
        });
        s.Get("/impression", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    }};
};

// Beside the level-up window the player sees the square's video play: the window shows the picture the
// player decoded, and a moment later a later one.
TEST_F(SquareOnScreen, TheLevelUpWindowShowsThePlayingVideoBesideIt) {
    Boot();
    const SquareController& square = ShowSquareBesideLevelUp();
    ASSERT_NE(square.videoPlayer->Texture(), nullptr);

    const int first = StampInTexture(square);
    EXPECT_EQ(StampOnScreen(Screenshot(), square), first);
    StepUntil([] { return false; }, 0.5);
    const int later = StampInTexture(square);
    EXPECT_NE(later, first);
    EXPECT_EQ(StampOnScreen(Screenshot(), square), later);
}

// The square video sits in the mask's frame: its rim shows at the frame's edge, and the dark screen
// beside the square picture, where the zone's light panel would show without a mask.
TEST_F(SquareOnScreen, TheVideoSitsInTheMasksFrame) {
    Boot();
    const SquareController& square = ShowSquareBesideLevelUp();
    Vec2 corners[4];
    square.videoZone->transform().GetWorldCorners(corners);
    const Vec2 topLeft = Canvas::CanvasToScreen(corners[1]);
    const Vec2 bottomRight = Canvas::CanvasToScreen(corners[3]);
    const float perUnit = (bottomRight.x - topLeft.x) / square.videoZone->transform().sizeDelta.x;
    const int middle = static_cast<int>((topLeft.y + bottomRight.y) / 2);

    const Picture screen = Screenshot();
    EXPECT_PRED3(Near, screen.At(static_cast<int>(topLeft.x + 4 * perUnit), middle), (Rgb{90, 100, 120}), 30);
    EXPECT_PRED3(Near, screen.At(static_cast<int>(topLeft.x + 30 * perUnit), middle), (Rgb{32, 37, 49}), 12);
}

}  // namespace
}  // namespace engine::test
