#pragma once
// What VideoDecoder does, as the decoder plugin tunnelworks-video.so implements it with FFmpeg (see
// VideoDecoder.h for the contract). The plugin is opened with the first file decoded, so that a run
// that shows no creative maps none of FFmpeg's libraries.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct VideoPicture {
    std::vector<std::uint32_t> pixels;  // Width() x Height(), 0xAARRGGBB, top row first
    double time = 0;                    // seconds from the stream's first picture
};

class VideoCodec {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr long long kMaxPixels = 4096LL * 2304;
    // The sound comes out in one format: interleaved stereo floats at this rate (AudioOutput's).
    static constexpr int kSoundRate = 48000;
    static constexpr int kSoundChannels = 2;
    enum class Result { Picture, End, Failed };

    virtual ~VideoCodec() = default;
    virtual bool Open(const std::string& path, bool withSound) = 0;
    virtual bool IsOpen() const = 0;
    virtual Result Next(VideoPicture& picture) = 0;
    virtual bool Rewind() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual double FrameDuration() const = 0;
    virtual const std::string& Error() const = 0;
    virtual void TakeSound(std::vector<float>& samples) = 0;
    virtual bool HasSound() const = 0;
    virtual const std::string& SoundError() const = 0;
};

}  // namespace engine
