#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "devserver/SampleCreatives.h"
#include "engine/GameObject.h"
#include "engine/video/AudioOutput.h"
#include "engine/video/AudioSource.h"
#include "engine/video/VideoPlayer.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioOutput;

constexpr double kStep = 1.0 / 60;

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("tw_sound_" + std::to_string(::getpid()));
    return folder;
}
fs::path WithTone() { return Folder() / "tone.mp4"; }
fs::path Silent() { return Folder() / "silent.mp4"; }
fs::path BrokenTone() { return Folder() / "broken-tone.mp4"; }

// The AAC decoder's configuration in the file's "esds" box, made unreadable: the pictures are intact,
// the sound cannot be decoded.
void breakSoundConfiguration(const fs::path& from, const fs::path& to) {
    std::string bytes = tw::test::ReadBytes(from);
    const auto box = bytes.find("esds");
    ASSERT_NE(box, std::string::npos);
    // The decoder-specific descriptor (tag 5) follows the decoder configuration: its two bytes become
    // an audio object type and a sampling rate index that do not exist.
    const auto specific = bytes.find('\x05', box + 4);
    ASSERT_NE(specific, std::string::npos);
    std::size_t payload = specific + 1;
    while (static_cast<unsigned char>(bytes[payload]) & 0x80) ++payload;  // the descriptor's length bytes
    ++payload;
    bytes[payload] = static_cast<char>(0xFF);
    bytes[payload + 1] = static_cast<char>(0xFF);
    tw::test::WriteBytes(to, bytes);
}

// The loudness of what the device would play next.
double MixedLoudness(std::size_t frames = 2048) {
    std::vector<float> out(frames * AudioOutput::kChannels);
    AudioOutput::Mix(out.data(), frames);
    double sum = 0;
    for (const float sample : out) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(out.size()));
}

class VideoSound : public tw::test::WorldFixture {
protected:
    static void SetUpTestSuite() {
        fs::create_directories(Folder());
        std::string error;
        ASSERT_TRUE(devserver::WriteSampleVideo(WithTone(), {.width = 64, .height = 64, .frames = 60}, error)) << error;
        ASSERT_TRUE(
            devserver::WriteSampleVideo(Silent(), {.width = 64, .height = 64, .frames = 60, .sound = false}, error))
            << error;
        breakSoundConfiguration(WithTone(), BrokenTone());
    }
    static void TearDownTestSuite() { fs::remove_all(Folder()); }

    VideoSound() { AudioOutput::SetDeviceOpen(true); }
    ~VideoSound() override {
        AudioOutput::SetDeviceOpener({});
        AudioOutput::SetDeviceOpen(false);
    }

    void Play(const fs::path& file, bool withSound = true) {
        auto* object = engine::GameObject::Create("Video");
        source = object->AddComponent<engine::AudioSource>();
        player = object->AddComponent<engine::VideoPlayer>();
        player->EnableAudioTrack(0, withSound);
        player->SetTargetAudioSource(0, source);
        player->SetLooping(true);
        player->SetUrl(file.string());
        player->Play();
        source->Play();
    }
    // A quarter of a second of play; the device takes what was queued.
    double PlayAndListen() {
        MixedLoudness(AudioOutput::kMaxQueuedFrames);
        StepFrames(15, kStep);
        return MixedLoudness();
    }

    engine::AudioSource* source = nullptr;
    engine::VideoPlayer* player = nullptr;
    LogCapture log;
};

// The tone plays with the pictures; muting the track silences it while the pictures go on, and
// unmuting brings it back.
TEST_F(VideoSound, TheSoundPlaysWithThePicturesAndMutingSilencesOnlyTheSound) {
    Play(WithTone());
    EXPECT_GT(PlayAndListen(), 0.05);

    player->SetAudioTrackMute(0, true);
    const long long frame = player->Frame();
    EXPECT_EQ(PlayAndListen(), 0.0);
    EXPECT_GT(player->Frame(), frame);

    player->SetAudioTrackMute(0, false);
    EXPECT_GT(PlayAndListen(), 0.05);
}

struct QuietCase {
    const char* name;
    fs::path (*file)();
    bool withSound;
};

class QuietVideo : public VideoSound, public ::testing::WithParamInterface<QuietCase> {};

// No sound to play, sound not wanted, or sound that does not decode: silence, and the pictures play
// as they would without it, with no error line.
TEST_P(QuietVideo, PlaysItsPicturesInSilence) {
    Play(GetParam().file(), GetParam().withSound);
    EXPECT_EQ(PlayAndListen(), 0.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GE(player->Frame(), 6);  // a quarter of a second at 30 pictures a second
    EXPECT_EQ(source->FramesPlayed(), 0);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, QuietVideo,
                         ::testing::Values(QuietCase{"NoSoundStream", Silent, true},
                                           QuietCase{"TrackDisabled", WithTone, false},
                                           QuietCase{"SoundDoesNotDecode", BrokenTone, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Without a device (headless) the sound is decoded and dropped: nothing piles up for a device that never
// comes.
TEST_F(VideoSound, WithoutADeviceTheSoundIsDecodedAndDropped) {
    AudioOutput::SetDeviceOpen(false);
    Play(WithTone());
    StepFrames(30, kStep);
    EXPECT_GT(source->FramesPlayed(), 0);
    AudioOutput::SetDeviceOpen(true);
    EXPECT_EQ(MixedLoudness(), 0.0);
}

// The device opens when the first sound plays, not before (a silent video asks for none), and is
// asked for once: a device that does not open is not tried again at every sound.
TEST_F(VideoSound, TheDeviceIsOpenedWhenTheFirstSoundPlays) {
    AudioOutput::SetDeviceOpen(false);
    int asked = 0;
    AudioOutput::SetDeviceOpener([&asked] {
        ++asked;
        AudioOutput::SetDeviceOpen(true);
    });
    Play(Silent());
    StepFrames(15, kStep);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(AudioOutput::IsDeviceOpen());

    Play(WithTone());
    EXPECT_GT(PlayAndListen(), 0.05);
    EXPECT_EQ(asked, 1);
}

TEST_F(VideoSound, ADeviceThatDoesNotOpenIsAskedForOnce) {
    AudioOutput::SetDeviceOpen(false);
    int asked = 0;
    AudioOutput::SetDeviceOpener([&asked] { ++asked; });
    Play(WithTone());
    StepFrames(30, kStep);
    EXPECT_EQ(asked, 1);
    EXPECT_GT(source->FramesPlayed(), 0);
}

}  // namespace
