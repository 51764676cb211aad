// A creative file (video or image), opened with its sound: whatever it holds, opening and decoding it
// neither crashes nor stalls; each picture has the announced size within the bounds and comes no earlier
// than the one before it, the sound comes in whole stereo frames, and a file that played once plays again
// from its start.
#include <fstream>
#include <vector>

#include "FuzzSupport.h"
#include "engine/video/AudioOutput.h"
#include "engine/video/VideoDecoder.h"

namespace {

// Enough pictures to cross a key picture and the end of the short seeds.
constexpr int kPictures = 12;

// The pictures decoded from where the decoder stands; -1 when it failed.
int decode(engine::VideoDecoder& decoder) {
    engine::VideoPicture picture;
    std::vector<float> sound;
    double last = 0;
    for (int count = 0; count < kPictures; ++count) {
        switch (decoder.Next(picture)) {
            case engine::VideoDecoder::Result::Picture:
                fuzz::Require(picture.pixels.size() == static_cast<std::size_t>(decoder.Width()) * decoder.Height());
                decoder.TakeSound(sound);
                fuzz::Require(sound.size() % engine::AudioOutput::kChannels == 0);
                fuzz::Require(picture.time >= last);
                last = picture.time;
                break;
            case engine::VideoDecoder::Result::End: return count;
            case engine::VideoDecoder::Result::Failed:
                fuzz::Require(!decoder.Error().empty() && !decoder.IsOpen());
                return -1;
        }
    }
    return kPictures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    const auto file = fuzz::DataFolder() / "creative";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    engine::VideoDecoder decoder;
    if (!decoder.Open(file.string(), true)) {
        fuzz::Require(!decoder.Error().empty());
        return 0;
    }
    fuzz::Require(decoder.Width() > 0 && decoder.Width() <= engine::VideoDecoder::kMaxSide);
    fuzz::Require(decoder.Height() > 0 && decoder.Height() <= engine::VideoDecoder::kMaxSide);
    fuzz::Require(static_cast<long long>(decoder.Width()) * decoder.Height() <= engine::VideoDecoder::kMaxPixels);
    if (decode(decoder) > 0 && decoder.IsOpen() && decoder.Rewind()) decode(decoder);
    return 0;
}
