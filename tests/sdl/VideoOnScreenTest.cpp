/*
 * Plays a generated clip and compares what the window shows with what the player decoded. SetUp
 * writes the clip to a temporary file and puts a VideoPlayer and an Image on one object; the test
 * then hands the player's texture to the image and steps the headless clock. Screenshots are read
 * back at chosen picture pixels, and the frame number stamped along the picture's top tells which
 * frame is on screen.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "devserver/SampleCreatives.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "sdl/BackendFixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A 128 x 128 video on a 512 x 512 image in the middle of the canvas: 256 x 256 window pixels from
// (142, 352), each picture's pixel two by two on screen.
class VideoOnScreenTest : public BackendFixture {
protected:
    static constexpr float kLeft = 142, kTop = 352, kScreenSize = 256;
    static constexpr int kPictureSize = 128;

    void SetUp() override {
        BackendFixture::SetUp();
        std::string error;
        // A fatal failure here keeps the test body from running, so the null player and image are
        // not used. TearDown still runs and removes the file if there is one.
        ASSERT_TRUE(
            devserver::WriteSampleVideo(_file, {.width = kPictureSize, .height = kPictureSize, .frames = 30}, error))
            << error;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* view = GameObject::Create("Video", canvas);
        view->Transform().sizeDelta = {512, 512};
        player = view->AddComponent<VideoPlayer>();
        player->SetUrl(_file.string());
        image = view->AddComponent<Image>();
    }
    void TearDown() override {
        BackendFixture::TearDown();
        fs::remove(_file);
    }

    // The window's pixel over the picture's pixel (x, y).
    static Rgb OnScreen(const Picture& screen, int x, int y) {
        // The half aims at the middle of the picture's pixel: x = 10 covers window columns 162 and
        // 163, and 142 + 10.5 * 2 gives 163.
        const float scale = kScreenSize / kPictureSize;
        return screen.At(int(kLeft + (x + 0.5f) * scale), int(kTop + (y + 0.5f) * scale));
    }
    static Rgb InPicture(const Sprite& picture, int x, int y) {
        const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
        return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
    }
    // The frame number stamped on the picture, read back from the window.
    static int StampOnScreen(const Picture& screen) {
        int number = 0;
        // Eight blocks of 16 pixels, highest bit first, each read at its centre (x = 8, 24 ...
        // 120). Frame 20 is 00010100, so the fourth and sixth blocks are bright.
        for (int bit = 0; bit < 8; ++bit) number = number * 2 + (OnScreen(screen, bit * 16 + 8, 8).g > 127 ? 1 : 0);
        return number;
    }

    VideoPlayer* player = nullptr;
    Image* image = nullptr;

private:
    // The process id keeps test processes that run at the same time from sharing a file.
    fs::path _file = fs::temp_directory_path() / ("tw_video_window_" + std::to_string(::getpid()) + ".mp4");
};

TEST_F(VideoOnScreenTest, TheWindowShowsThePictureThePlayerDecoded) {
    player->Play();
    ASSERT_TRUE(player->IsPrepared());
    image->SetSprite(player->Texture());
    HeadlessBackend::StepFrames(40, 1.0 / 60);
    ASSERT_EQ(player->Frame(), 20);

    Picture screen = Screenshot();
    EXPECT_EQ(StampOnScreen(screen), 20);
    for (const auto& [x, y] : {std::pair{10, 40}, {64, 64}, {120, 100}, {30, 127}}) {
        EXPECT_PRED3(Near, OnScreen(screen, x, y), InPicture(*player->Texture(), x, y), 8) << "at " << x << ", " << y;
    }
    EXPECT_EQ(screen.At(int(kLeft) - 4, 480), (Rgb{0, 0, 0})) << "nothing drawn beside the video";

    // In all 54 frames at 60 a second, 0.9 s, which is picture 27 at the 30 a second that gave 20
    // after 40 frames. SetSprite is not called again, so new pictures must reach the image through
    // the sprite it already has.
    HeadlessBackend::StepFrames(14, 1.0 / 60);
    EXPECT_EQ(StampOnScreen(Screenshot()), 27) << "each new picture reaches the window";
}

}  // namespace
}  // namespace engine::test
