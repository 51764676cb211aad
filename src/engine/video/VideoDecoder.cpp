/*
 * Forwards calls to a codec that the first successful plugin load creates and later Opens reuse. A
 * failed load leaves no codec, so the next Open tries again; until one exists, Next answers Failed
 * and Rewind false.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/Plugin.h"

namespace engine {

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, bool withSound) {
    if (!_codec) {
        using Make = VideoCodec* (*)();
        std::string problem;
        auto* make = reinterpret_cast<Make>(Plugin::Entry("tunnelworks-video.so", "TunnelWorksVideoCodec", problem));
        if (!make) {
            _error = "the video decoder cannot be loaded: " + problem;
            return false;
        }
        _codec.reset(make());
    }
    return _codec->Open(path, withSound);
}

VideoDecoder::Result VideoDecoder::Next(VideoPicture& picture) {
    return _codec ? _codec->Next(picture) : Result::Failed;
}

bool VideoDecoder::Rewind() { return _codec && _codec->Rewind(); }

void VideoDecoder::TakeSound(std::vector<float>& samples) {
    // Cleared here too, so that without a codec the caller does not hear its previous samples
    // again.
    samples.clear();
    if (_codec) _codec->TakeSound(samples);
}

}  // namespace engine
