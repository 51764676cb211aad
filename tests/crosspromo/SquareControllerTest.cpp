/*
 * Checks what SquareController shows for a cached creative, on a small hand-built object tree
 * instead of a real scene. The fixture wires the controller's public members, then the one
 * parameterised test writes a creative to the data folder, passes its path and media type to Init
 * and steps the world for half a second. After that it looks at the picture, the player, the title
 * and the captured log. A further kind of creative needs an enum value, a branch in write and a
 * row in the table at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "crosspromo/CPDisplayAsset.h"
#include "crosspromo/SquareController.h"
#include "devserver/SampleCreatives.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

enum class Creative { Video, Image, Undecodable, Missing };

// One row of the table. The creative decides which file is written, the type what the controller
// is told about it. The three flags are independent: an image shows a picture without playing, and
// the last two rows differ in errorLine though both stay empty.
struct ViewCase {
    const char* name;
    Creative creative;
    MediaType type;
    bool showsPicture;
    bool plays;
    bool errorLine;
};

class SquareView : public tw::test::WorldFixture, public ::testing::WithParamInterface<ViewCase> {
protected:
    // Builds SquareZone > VideoMask > Video, with AppName beside the mask. The image and the video
    // player sit on the same object, and the controller's members are all set here because the
    // test calls Init straight afterwards.
    SquareView() {
        auto* zone = engine::GameObject::Create("SquareZone");
        square = zone->AddComponent<SquareController>();
        auto* mask = engine::GameObject::Create("VideoMask", zone);
        square->videoZone = mask->AddComponent<engine::Image>();
        auto* video = engine::GameObject::Create("Video", mask);
        picture = video->AddComponent<engine::Image>();
        square->videoPlayer = video->AddComponent<engine::VideoPlayer>();
        square->videoTitle = engine::GameObject::Create("AppName", zone)->AddComponent<engine::Text>();
    }

    // Returns a path in all four cases, also when nothing was written. EXPECT_TRUE puts the
    // writer's own error text into the failure message.
    std::string write(Creative creative) {
        std::string error;
        switch (creative) {
            case Creative::Video: {
                devserver::SampleVideo video;
                video.width = video.height = 64;
                video.frames = 30;
                video.sound = false;
                EXPECT_TRUE(devserver::WriteSampleVideo(dataFolder / "square.mp4", video, error)) << error;
                return (dataFolder / "square.mp4").string();
            }
            case Creative::Image:
                EXPECT_TRUE(devserver::WriteSamplePng(dataFolder / "square.png", 64, 64, error)) << error;
                return (dataFolder / "square.png").string();
            case Creative::Undecodable:
                // The temporary stream closes at the end of this statement, so the text is on disk
                // before the path is handed out.
                std::ofstream(dataFolder / "square.mp4") << "not a video at all";
                return (dataFolder / "square.mp4").string();
            case Creative::Missing: break;
        }
        return (dataFolder / "gone.mp4").string();
    }

    SquareController* square;
    engine::Image* picture;
    // As a member it is set up before the constructor's body runs, so lines logged during Init are
    // captured too.
    LogCapture log;
};

// The cached creative fills the square: a video plays on, a picture stands, and a file that is not
// there or does not decode leaves the square empty, the latter with an error line. (No mask is painted
// here, so the empty square shows no picture at all.)
TEST_P(SquareView, ShowsTheCachedCreativeOrStaysEmpty) {
    const ViewCase& c = GetParam();
    auto asset = std::make_shared<CPDisplaySquare>();
    asset->Path = write(c.creative);
    asset->Type = c.type;
    asset->AppName = "Ant City";
    square->Init(asset);
    // 30 steps of 1/60 s make half a second, time enough for the player to get past frame 0.
    StepFrames(30, 1.0 / 60);

    EXPECT_EQ(picture->Sprite() != nullptr, c.showsPicture);
    // IsPlaying alone would also accept a player stuck on its first frame, so the frame number has
    // to have moved.
    EXPECT_EQ(square->videoPlayer->IsPlaying() && square->videoPlayer->Frame() > 0, c.plays);
    // Expected in all four rows: the title does not depend on whether the creative could be shown.
    EXPECT_EQ(square->videoTitle->GetText(), "Ant City");
    const auto errors = log.Lines(engine::LogLevel::Error);
    EXPECT_EQ(!errors.empty(), c.errorLine) << (errors.empty() ? "" : errors.front());
}

INSTANTIATE_TEST_SUITE_P(
    Creatives, SquareView,
    ::testing::Values(ViewCase{"Video", Creative::Video, MediaType::media_video, true, true, false},
                      ViewCase{"Image", Creative::Image, MediaType::media_image, true, false, false},
                      ViewCase{"Undecodable", Creative::Undecodable, MediaType::media_video, false, false, true},
                      ViewCase{"Missing", Creative::Missing, MediaType::media_video, false, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
