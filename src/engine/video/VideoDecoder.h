#pragma once
// One creative file (a video, or a still or animated image) opened with FFmpeg: its pictures in order,
// each as 0xAARRGGBB pixels of the size the stream announced. Creative files come from the network, so
// every file is taken as hostile: only the container formats creatives come in are opened, and only
// from the local disk (a playlist cannot make the demuxer open other files or addresses); a picture may
// not be larger than kMaxSide on a side nor kMaxPixels in all; each call reads a bounded number of
// packets and gives up after a bounded time. Whatever the file, a call ends with a picture, the end of
// the stream or a failure whose reason is in Error(); never a crash or a hang. Opened with its sound, the
// decoder also gives the audio read along the way; a file without sound, or sound that does not decode,
// only loses the sound (SoundError()), never the pictures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct VideoPicture {
    std::vector<std::uint32_t> pixels;  // Width() x Height(), 0xAARRGGBB, top row first
    double time = 0;                    // seconds from the stream's first picture
};

class VideoDecoder {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr long long kMaxPixels = 4096LL * 2304;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False, with the reason in Error(), when the file is missing, empty, of no creative format, has no
    // picture stream this build can decode, or announces pictures beyond the bounds.
    bool Open(const std::string& path, bool withSound = false);
    bool IsOpen() const { return _state != nullptr; }

    enum class Result { Picture, End, Failed };
    // The next picture. End after the last one; Failed (Error()) when the stream breaks off in a way the
    // decoder cannot step over, or a whole pass through the file gave no picture at all.
    Result Next(VideoPicture& picture);
    // Back before the first picture (the file is opened again when its format cannot seek).
    bool Rewind();

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The time between two pictures as the stream states its rate (1/30 s when it states none).
    double FrameDuration() const { return _frameDuration; }
    const std::string& Error() const { return _error; }

    // The sound decoded since the last call, interleaved stereo floats at AudioOutput::kSampleRate.
    void TakeSound(std::vector<float>& samples);
    bool HasSound() const;
    // Why a file opened with its sound gives none ("no sound stream", a decoder that failed...).
    const std::string& SoundError() const { return _soundError; }

private:
    struct State;
    bool refuse(const std::string& reason);  // false, and the decoder closed with the reason
    Result fail(const std::string& reason);
    void close();
    void openSound();
    void decodeSound(bool flush);  // the packet read (or, flushing, none) through the sound decoder
    void dropSound(const std::string& reason);

    std::unique_ptr<State> _state;
    std::string _path, _error, _soundError;
    bool _withSound = false;
    std::vector<float> _sound;
    int _width = 0, _height = 0;
    double _frameDuration = 1.0 / 30;
};

}  // namespace engine
