#pragma once
// Sample creatives made on the spot with FFmpeg's encoders, so that the development server and the tests
// need no media file from anywhere else: videos (MP4, H.264 when the build has libx264, else MPEG-4 part
// 2, with an AAC tone; or an animated GIF), and a PNG picture.
//
// Every picture carries its frame number: the top eighth of the picture is eight blocks side by side,
// the most significant bit first, white for a 1 and black for a 0 (lossy codecs keep that readable);
// below it a colour gradient that moves from frame to frame.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace devserver {

struct SampleVideo {
    int width = 512, height = 512;
    int framesPerSecond = 30;
    int frames = 90;
    bool sound = true;  // an AAC tone beside the pictures (MP4 only)
};

// Writes an MP4 or, for a file name ending in ".gif", an animated GIF; false with the reason in `error`.
bool WriteSampleVideo(const std::filesystem::path& file, const SampleVideo& video, std::string& error);
bool WriteSamplePng(const std::filesystem::path& file, int width, int height, std::string& error);

// The set the development server serves, written into `folder` (created when missing): square.mp4
// (512 x 512, 3 s), portrait.mp4 (540 x 960, 3 s), image.png (256 x 256) and animated.gif (128 x 128,
// 10 frames at 10 a second). The paths written, or none with the reason in `error`.
std::vector<std::filesystem::path> WriteSampleCreatives(const std::filesystem::path& folder, std::string& error);

// The frame number stamped on a picture of 0xAARRGGBB pixels, read from the middle of its blocks.
int SampleFrameNumber(const std::vector<std::uint32_t>& pixels, int width, int height);

}  // namespace devserver
