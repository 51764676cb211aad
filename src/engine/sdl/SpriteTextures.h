#pragma once
// GPU copies of the game's sprites, one per sprite name, uploaded again when the sprite's version moves on.
// Owns its textures; they die with it or with the renderer.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Null for a sprite without pixels or when the upload fails (the failure is logged once per version).
    SDL_Texture* Get(const Sprite& sprite);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t version = 0;
    };
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace engine
