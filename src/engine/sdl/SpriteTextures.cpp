/*
 * Keeps one texture per sprite, keyed by the sprite's address, and uploads pixels only when
 * version or size differs from what the entry recorded. Get checks the sprite, finds or creates
 * its entry, then reuses, refills or recreates the texture. The entry's weak pointer tells a
 * living sprite from a gone one, which the address alone cannot; Prune relies on it too.
 */
#include "engine/sdl/SpriteTextures.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {

SpriteTextures::~SpriteTextures() {
    for (auto& [name, entry] : _entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

void SpriteTextures::Prune() {
    std::erase_if(_entries, [](auto& item) {
        if (!item.second.sprite.expired()) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

SDL_Texture* SpriteTextures::Get(const std::shared_ptr<const Sprite>& shared) {
    const Sprite& sprite = *shared;
    // The upload reads width * height pixels, so a shorter buffer is turned away here; the cast
    // widens the product before it can overflow an int.
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() < static_cast<std::size_t>(sprite.width) * sprite.height) {
        return nullptr;
    }
    Entry& entry = _entries[&sprite];
    if (entry.sprite.expired()) {
        // A sprite new to the renderer, perhaps where one that is gone used to be: upload it whatever its version.
        entry.sprite = shared;
        entry.version = 0;
    }
    if (entry.version == sprite.version && entry.width == sprite.width && entry.height == sprite.height) {
        return entry.texture;
    }
    // A texture's size is fixed once created, so only a resize needs a new one; a new version of
    // the same size is written into the old.
    if (entry.texture && (entry.width != sprite.width || entry.height != sprite.height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    // Recorded before creation, so after a failure the next call returns the null texture early
    // instead of trying again each frame.
    entry.version = sprite.version;
    entry.width = sprite.width;
    entry.height = sprite.height;
    if (!entry.texture) {
        // 0xAARRGGBB words are exactly SDL's packed ARGB8888, whatever the byte order.
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sprite.width,
                                          sprite.height);
        if (!entry.texture) {
            Log::Error("SdlBackend>> cannot create the texture of sprite " + sprite.name + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(entry.texture, nullptr, sprite.pixels.data(), sprite.width * 4);
    return entry.texture;
}

}  // namespace engine
