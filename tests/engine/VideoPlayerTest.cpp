/*
 * Plays generated clips through VideoPlayer in a world stepped by hand and compares the picture
 * shown with the one the clock calls for. The samples carry their frame number in their pixels, so
 * Stamp can read from the texture which picture is up. They are written once per suite into a
 * temporary folder and removed afterwards, and the fixture only builds a player on one of them.
 * The damaged files at the end reuse that fixture, and each must end in a reported error and no
 * texture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "devserver/SampleCreatives.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/video/ImageFile.h"
#include "engine/video/VideoPlayer.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::VideoPlayer;

constexpr int kFps = 30, kFrames = 45;  // a second and a half
constexpr double kStep = 1.0 / 60;

// The sample creatives, encoded once for a whole suite: encoding is the slow part.
const fs::path& Folder() {
    // The process id keeps test processes that run at the same time from writing or deleting each
    // other's samples.
    static const fs::path folder = fs::temp_directory_path() / ("tw_video_" + std::to_string(::getpid()));
    return folder;
}
fs::path Video() { return Folder() / "clip.mp4"; }
fs::path Gif() { return Folder() / "clip.gif"; }
fs::path Png() { return Folder() / "still.png"; }

class VideoPlayerTest : public tw::test::WorldFixture {
protected:
    static void SetUpTestSuite() {
        fs::create_directories(Folder());
        std::string error;
        // No frame rate is given here, so the expectations below rest on the default being kFps.
        ASSERT_TRUE(devserver::WriteSampleVideo(Video(), {.width = 128, .height = 128, .frames = kFrames}, error))
            << error;
        ASSERT_TRUE(
            devserver::WriteSampleVideo(Gif(), {.width = 64, .height = 64, .framesPerSecond = 10, .frames = 6}, error))
            << error;
        ASSERT_TRUE(devserver::WriteSamplePng(Png(), 256, 256, error)) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(Folder()); }

    VideoPlayer* Player(const fs::path& file) {
        auto* player = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->SetUrl(file.string());
        return player;
    }
    // Reads through Texture() without a check, and a file that cannot be played has none, so call
    // it only once the player is prepared.
    static int Stamp(const VideoPlayer& player) {
        return devserver::SampleFrameNumber(player.Texture()->pixels, player.Width(), player.Height());
    }
};

TEST_F(VideoPlayerTest, EachFrameShowsThePictureWhoseTimeHasCome) {
    VideoPlayer* player = Player(Video());
    player->Play();
    ASSERT_TRUE(player->IsPrepared());
    ASSERT_EQ(player->Width(), 128);
    EXPECT_EQ(Stamp(*player), 0);
    // Stops at step 88, where picture 44, the last, has just appeared. Step 90 would reach the end
    // of the clip, and the player would no longer be playing.
    for (int step = 1; step <= 2 * (kFrames - 1); ++step) {
        Step(kStep);
        const int due = step / 2;  // two frames of the game per picture
        ASSERT_EQ(player->Frame(), due) << "after " << step << " frames";
        ASSERT_EQ(Stamp(*player), due) << "after " << step << " frames";
        // Time() is the time of the picture shown, not of the clock: at step 3 the clock stands at
        // 0.05 s, but picture 1 gives 0.033 s.
        ASSERT_NEAR(player->Time(), due / double(kFps), 1e-3);
    }
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, PicturesAreArgbWordsInTheSpritesOrder) {
    VideoPlayer* player = Player(Video());
    player->Prepare();
    // Below the stamp the sample is a gradient: red grows to the right, green downwards, blue is 160.
    const std::uint32_t pixel = player->Texture()->pixels[100 * 128 + 120];
    EXPECT_EQ(pixel >> 24, 0xffu);
    // At column 120, row 100 the gradient gives red 239 and green 199. The margin of 6 allows for
    // lossy encoding.
    EXPECT_NEAR(int(pixel >> 16 & 0xff), 120 * 255 / 128, 6);
    EXPECT_NEAR(int(pixel >> 8 & 0xff), 100 * 255 / 128, 6);
    EXPECT_NEAR(int(pixel & 0xff), 160, 6);
}

TEST_F(VideoPlayerTest, AtTheEndItStopsOnTheLastPictureOrLoopsToTheFirst) {
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        VideoPlayer* player = Player(Video());
        player->SetLooping(looping);
        int ends = 0;
        // The callback holds a reference to this round's counter, so the player is destroyed
        // before the loop body ends.
        player->loopPointReached.Subscribe([&] { ++ends; });
        player->Play();
        // 89 steps reach 1.483 s, one step short of the end at 1.5 s.
        StepFrames(2 * kFrames - 1, kStep);  // the last picture appeared at 44/30 s
        EXPECT_EQ(player->Frame(), kFrames - 1);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_EQ(ends, 0);
        Step(kStep);  // 45/30 s: the end
        EXPECT_EQ(ends, 1);
        if (looping) {
            EXPECT_TRUE(player->IsPlaying());
            // The step that reaches the end already shows the first picture again, so a loop has
            // no gap. Twenty steps later a third of a second has passed, which is picture 10.
            EXPECT_EQ(player->Frame(), 0);
            EXPECT_EQ(Stamp(*player), 0);
            StepFrames(20, kStep);
            EXPECT_EQ(Stamp(*player), 10);
            EXPECT_EQ(ends, 1);
        } else {
            EXPECT_FALSE(player->IsPlaying());
            EXPECT_EQ(Stamp(*player), kFrames - 1);
        }
        engine::World::Destroy(&player->gameObject());
        Step();
    }
}

struct ClockCase {
    const char* name;
    VideoPlayer::TimeUpdateMode mode;
    double timeScale;
    int pictureAfterHalfASecond;
};

TEST_F(VideoPlayerTest, TheVideoFollowsTheClockItIsGiven) {
    // The expected picture is 30 steps of 1/60 s, times the scale if the mode heeds it, times 30
    // pictures a second. Double speed gives 1 s and picture 30, still inside the 45-picture clip.
    const ClockCase cases[] = {
        {"game time", VideoPlayer::TimeUpdateMode::GameTime, 1, 15},
        {"game time, paused game", VideoPlayer::TimeUpdateMode::GameTime, 0, 0},
        {"game time, double speed", VideoPlayer::TimeUpdateMode::GameTime, 2, 30},
        {"real time, paused game", VideoPlayer::TimeUpdateMode::UnscaledGameTime, 0, 15},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        VideoPlayer* player = Player(Video());
        player->SetTimeUpdateMode(c.mode);
        player->Play();
        StepFrames(30, kStep);
        EXPECT_EQ(Stamp(*player), c.pictureAfterHalfASecond);
        engine::World::Destroy(&player->gameObject());
        Step();
    }
}

TEST_F(VideoPlayerTest, AClockFarAheadIsCaughtUpOverFramesWithBoundedWork) {
    VideoPlayer* player = Player(Video());
    player->Play();
    Step(engine::Time::MaximumDeltaTime());  // ten pictures are due at once
    // One frame advances by at most kPicturesPerFrame pictures, so the player is still behind its
    // clock here.
    EXPECT_EQ(player->Frame(), VideoPlayer::kPicturesPerFrame);
    // A step of no length adds nothing to the clock. It only gives the player another frame to
    // work off the backlog up to picture 10.
    Step(0);
    EXPECT_EQ(player->Frame(), 10);
}

TEST_F(VideoPlayerTest, AGifPlaysItsFramesAndAPngLoadsAsAnExactPicture) {
    VideoPlayer* gif = Player(Gif());
    gif->SetLooping(true);
    gif->Play();
    ASSERT_TRUE(gif->IsPrepared());
    // Picture 5 is the last of six, and the loop would only restart at 0.6 s.
    StepFrames(30, kStep);  // half a second at ten pictures a second
    EXPECT_EQ(Stamp(*gif), 5);

    const auto png = engine::ImageFile::Load(Png().string());
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->width, 256);
    ASSERT_EQ(png->height, 256);
    EXPECT_EQ(devserver::SampleFrameNumber(png->pixels, 256, 256), 0);
    // PNG is lossless, so the word must match exactly. Row 255 is the bottom one, as rows are
    // stored from the top, and its green is 255 * 255 / 256 = 254.
    EXPECT_EQ(png->pixels[255 * 256 + 0], 0xff00fea0u) << "bottom left: no red, green 254, blue 160";
}

// Files that are not creatives this build can show.
struct HostileCase {
    const char* name;
    // A function rather than a string because the table is built before SetUpTestSuite has written
    // the samples that some cases read.
    std::function<std::string()> bytes;  // the file's contents, made when the test runs
};

// Overwrites bytes in place, so the rest of the file keeps its offsets. The position must lie
// within the file, or replace throws.
std::string Patched(const fs::path& file, std::size_t at, const std::string& bytes) {
    std::string content = tw::test::ReadBytes(file);
    content.replace(at, bytes.size(), bytes);
    return content;
}

std::string Renamed(const fs::path& file, const std::string& from, const std::string& to) {
    std::string content = tw::test::ReadBytes(file);
    // The search resumes at the spot just written, so the new name must not contain the old one.
    // Both must also be equally long, as the replacement covers to.size() bytes.
    for (auto at = content.find(from); at != std::string::npos; at = content.find(from, at))
        content.replace(at, to.size(), to);
    return content;
}

// Being a suite of its own, it runs the inherited set-up again and has fresh samples to damage.
class HostileFileTest : public VideoPlayerTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileTest, IsAnErrorLineAndAnEmptyView) {
    const fs::path file = dataFolder / "creative.mp4";
    tw::test::WriteBytes(file, GetParam().bytes());
    LogCapture log;
    VideoPlayer* player = Player(file);
    std::string reported;
    player->errorReceived.Subscribe([&](const std::string& reason) { reported = reason; });
    // Looping for ten frames gives a failed player the chance to try again. The exact count of
    // error lines below shows that it reports once.
    player->SetLooping(true);
    player->Play();
    StepFrames(10, kStep);

    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Texture(), nullptr);
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(engine::ImageFile::Load(file.string()), nullptr);
    const auto errors = log.Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "VideoPlayer>> cannot play " + file.string() + ": " + reported);
    // rfind from position 0 tests for a prefix, so the loader's own reason after the colon is left
    // open.
    EXPECT_EQ(errors[1].rfind("ImageFile>> cannot load " + file.string() + ": ", 0), 0u) << errors[1];
}

// The patched sizes are given with a length because the PNG bytes contain zeros, at which a plain
// C string would end: 00 00 13 88 is 5000, high byte first. Case names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(HostileCase{"Empty", [] { return std::string(); }},
                      HostileCase{"Text", [] { return std::string("<html>404 Not Found</html>\n"); }},
                      HostileCase{"Noise",
                                  [] {
                                      std::string noise(4096, '\0');
                                      for (std::size_t i = 0; i < noise.size(); ++i)
                                          noise[i] = char(i * 2654435761u >> 13);
                                      return noise;
                                  }},
                      HostileCase{"CutShort",
                                  [] {
                                      const std::string whole = tw::test::ReadBytes(Video());
                                      return whole.substr(0, whole.size() / 3);
                                  }},
                      HostileCase{"UnknownCodec", [] { return Renamed(Video(), "avc1", "qqqq"); }},
                      HostileCase{"HugePng",  // IHDR width and height: 5000 x 5000
                                  [] { return Patched(Png(), 16, std::string("\0\0\x13\x88\0\0\x13\x88", 8)); }},
                      HostileCase{"HugeGif",  // logical screen: 65535 x 65535
                                  [] { return Patched(Gif(), 6, std::string("\xff\xff\xff\xff", 4)); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
