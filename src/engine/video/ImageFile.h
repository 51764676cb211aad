#pragma once
// Image creatives (PNG, JPEG, GIF) as sprites, decoded by the same bounded decoder as the videos, so
// the same code runs headless and in a window. A GIF gives its first picture here; a VideoPlayer plays
// its animation.
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

class ImageFile {
public:
    // The file's (first) picture as a sprite named after the path; null, with the error line
    // "ImageFile>> cannot load PATH: REASON", when the file cannot be decoded.
    static std::shared_ptr<Sprite> Load(const std::string& path);
};

}  // namespace engine
