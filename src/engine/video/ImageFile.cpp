/*
 * Decodes with a decoder that lives only for the call and moves the first picture's pixels into a
 * new sprite, so the result owns its pixels and outlasts the decoder.
 */
#include "engine/video/ImageFile.h"

#include "engine/Log.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

std::shared_ptr<Sprite> ImageFile::Load(const std::string& path) {
    VideoDecoder decoder;
    VideoPicture picture;
    if (!decoder.Open(path) || decoder.Next(picture) != VideoDecoder::Result::Picture) {
        Log::Error("ImageFile>> cannot load " + path + ": " + decoder.Error());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->width = decoder.Width();
    sprite->height = decoder.Height();
    sprite->pixels = std::move(picture.pixels);
    return sprite;
}

}  // namespace engine
