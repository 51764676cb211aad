#pragma once
// A picture: RGBA pixels made by the game at start (there are no image files), shared by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major, top row first
    // Bumped whenever the pixels change, so a renderer knows to upload the texture again.
    std::uint64_t version = 1;
};

class SpriteLibrary {
public:
    static void Add(std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<const Sprite> Get(const std::string& name);  // null when unknown
    // As Get, and a missing non-empty name is logged as a warning the first time it is asked for, so that
    // a scene showing a flat panel where a picture was meant is easy to trace.
    static std::shared_ptr<const Sprite> Find(const std::string& name);
    static void Clear();
};

}  // namespace engine
