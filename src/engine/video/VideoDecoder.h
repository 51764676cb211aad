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
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoCodec.h"

namespace engine {

class VideoDecoder {
public:
    static constexpr int kMaxSide = VideoCodec::kMaxSide;
    static constexpr long long kMaxPixels = VideoCodec::kMaxPixels;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False, with the reason in Error(), when the file is missing, empty, of no creative format, has no
    // picture stream this build can decode, or announces pictures beyond the bounds; also when the
    // decoder plugin is missing beside the binary.
    bool Open(const std::string& path, bool withSound = false);
    bool IsOpen() const { return _codec && _codec->IsOpen(); }

    using Result = VideoCodec::Result;
    // The next picture. End after the last one; Failed (Error()) when the stream breaks off in a way the
    // decoder cannot step over, or a whole pass through the file gave no picture at all.
    Result Next(VideoPicture& picture);
    // Back before the first picture (the file is opened again when its format cannot seek).
    bool Rewind();

    int Width() const { return _codec ? _codec->Width() : 0; }
    int Height() const { return _codec ? _codec->Height() : 0; }
    // The time between two pictures as the stream states its rate (1/30 s when it states none).
    double FrameDuration() const { return _codec ? _codec->FrameDuration() : 1.0 / 30; }
    const std::string& Error() const { return _codec ? _codec->Error() : _error; }

    // The sound decoded since the last call, interleaved stereo floats at AudioOutput::kSampleRate.
    void TakeSound(std::vector<float>& samples);
    bool HasSound() const { return _codec && _codec->HasSound(); }
    // Why a file opened with its sound gives none ("no sound stream", a decoder that failed...).
    const std::string& SoundError() const { return _codec ? _codec->SoundError() : _error; }

private:
    std::unique_ptr<VideoCodec> _codec;
    std::string _error;  // why there is no codec
};

}  // namespace engine
