#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/CPAdsManager.h"
#include "crosspromo/CPDisplayAsset.h"
#include "crosspromo/InterDisplayer.h"
#include "devserver/SampleCreatives.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/AudioOutput.h"
#include "engine/video/VideoPlayer.h"
#include "support/LogCapture.h"
#include "support/PointerDriver.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioOutput;
using tw::test::PointerDriver;

constexpr double kStep = 1.0 / 60;

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("tw_inter_" + std::to_string(::getpid()));
    return folder;
}
fs::path Video() { return Folder() / "portrait.mp4"; }

double MixedLoudness() {
    std::vector<float> out(2048 * AudioOutput::kChannels);
    AudioOutput::Mix(out.data(), 2048);
    double sum = 0;
    for (const float sample : out) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(out.size()));
}

// The kit's interstitial canvas over an empty scene, showing a creative of the test's.
class Interstitial : public tw::test::WorldFixture {
protected:
    static void SetUpTestSuite() {
        fs::create_directories(Folder());
        std::string error;
        ASSERT_TRUE(devserver::WriteSampleVideo(Video(), {.width = 90, .height = 160, .frames = 90}, error)) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(Folder()); }

    Interstitial() {
        engine::Application::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~Interstitial() override { engine::Application::SetUrlHandler({}); }

    void Open(const std::string& path) {
        auto asset = std::make_shared<CPDisplayInterstitial>();
        asset->Path = path;
        asset->Type = MediaType::media_video;
        asset->TrackingLinks.ClickLink = "https://example.com/click";
        asset->Instance = ads;
        inter = &InterDisplayer::Instantiate();
        inter->Init(asset, false);
        Step(kStep);
    }
    static void Tap(const engine::Ref<engine::Button>& button) {
        PointerDriver::Tap(button->gameObject().Transform().Position().xy());
    }
    bool Shows(const engine::Ref<engine::Button>& button) const {
        return button && button->gameObject().ActiveInHierarchy();
    }

    CPAdsManager* ads = engine::GameObject::Create("CPKit")->AddComponent<CPAdsManager>();
    engine::Ref<InterDisplayer> inter;
    std::vector<std::string> opened;
    LogCapture log;
};

// The video plays at once with its mute button; the close button comes five seconds of game time
// later (a frozen game holds it back) and is the way out.
TEST_F(Interstitial, TheCloseButtonComesFiveSecondsAfterTheVideoAndClosesIt) {
    Open(Video().string());
    EXPECT_TRUE(inter->videoPlayer->IsPlaying());
    EXPECT_NE(inter->videoPlayer->gameObject().GetComponent<engine::Image>()->Sprite(), nullptr);
    EXPECT_TRUE(Shows(inter->muteButton));
    EXPECT_FALSE(Shows(inter->closeBtn));

    engine::Time::SetTimeScale(0);
    RunFor(10);
    EXPECT_FALSE(Shows(inter->closeBtn));
    engine::Time::SetTimeScale(1);
    RunFor(4.8);
    EXPECT_FALSE(Shows(inter->closeBtn));
    RunFor(0.3);
    ASSERT_TRUE(Shows(inter->closeBtn));
    const auto info = log.Lines(engine::LogLevel::Info);
    EXPECT_NE(std::find(info.begin(), info.end(), "CPLog : Showing CloseBtn"), info.end());

    Tap(inter->closeBtn);
    Step(kStep);
    EXPECT_FALSE(inter);
    EXPECT_TRUE(opened.empty());  // closing is not a click on the creative
}

// Pressing mute silences the interstitial's sound and says so; pressing it again brings it back.
TEST_F(Interstitial, MutePressedTwiceTurnsTheSoundOffThenOnAgain) {
    AudioOutput::SetDeviceOpen(true);
    Open(Video().string());
    RunFor(0.25);
    EXPECT_GT(MixedLoudness(), 0.05);

    Tap(inter->muteButton);
    MixedLoudness();
    RunFor(0.25);
    EXPECT_EQ(MixedLoudness(), 0.0);
    EXPECT_FALSE(inter->soundEnabled);

    Tap(inter->muteButton);
    MixedLoudness();
    RunFor(0.25);
    EXPECT_GT(MixedLoudness(), 0.05);
    AudioOutput::SetDeviceOpen(false);

    std::vector<std::string> sound;
    for (const auto& line : log.Lines(engine::LogLevel::Info)) {
        if (line.find("Inter Sound") != std::string::npos) sound.push_back(line);
    }
    EXPECT_EQ(sound, (std::vector<std::string>{"CPLog : Inter Sound disabled", "CPLog : Inter Sound enabled"}));
    EXPECT_TRUE(opened.empty());
}

// A tap on the video opens the creative's link; the interstitial stays until it is closed.
TEST_F(Interstitial, ATapOnTheVideoOpensTheClickLink) {
    Open(Video().string());
    PointerDriver::Tap(inter->videoPlayer->gameObject().Transform().Position().xy());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened.front().starts_with("https://example.com/click?remote_click_id=")) << opened.front();
    EXPECT_TRUE(inter);
}

struct BrokenCase {
    const char* name;
    const char* contents;  // null: no file at all
};

class InterstitialWithoutVideo : public Interstitial, public ::testing::WithParamInterface<BrokenCase> {};

// A creative that never plays holds the player no longer than one that does: no mute button (there is
// no sound), and the close button five seconds after the interstitial opened.
TEST_P(InterstitialWithoutVideo, StillGetsItsCloseButtonAfterTheDelay) {
    const fs::path file = dataFolder / "creative.mp4";
    if (GetParam().contents) std::ofstream(file) << GetParam().contents;
    Open(file.string());
    RunFor(4.8);
    EXPECT_FALSE(Shows(inter->closeBtn));
    EXPECT_FALSE(Shows(inter->muteButton));
    RunFor(0.3);
    ASSERT_TRUE(Shows(inter->closeBtn));
    EXPECT_FALSE(Shows(inter->muteButton));
    Tap(inter->closeBtn);
    Step(kStep);
    EXPECT_FALSE(inter);
}

INSTANTIATE_TEST_SUITE_P(Creatives, InterstitialWithoutVideo,
                         ::testing::Values(BrokenCase{"Missing", nullptr}, BrokenCase{"NotAVideo", "not a video"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
