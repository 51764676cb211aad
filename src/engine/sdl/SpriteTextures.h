#pragma once
// GPU copies of the sprites drawn, one per sprite object, uploaded again when the sprite's version moves
// on (a video's sprite does with every new picture). A copy goes with its sprite (Prune), so the textures
// of videos that have been shown do not pile up. Owns its textures; they die with it or with the renderer.
#include <cstdint>
#include <memory>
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
    SDL_Texture* Get(const std::shared_ptr<const Sprite>& sprite);
    // Drops the copies of sprites that no longer exist.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t version = 0;
    };
    SDL_Renderer* _renderer;
    std::unordered_map<const Sprite*, Entry> _entries;
};

}  // namespace engine
