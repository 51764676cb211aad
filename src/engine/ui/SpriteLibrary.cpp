#include <map>

#include "engine/ui/Sprite.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>>& sprites() {
    static std::map<std::string, std::shared_ptr<const Sprite>> library;
    return library;
}

}  // namespace

void SpriteLibrary::Add(std::shared_ptr<Sprite> sprite) {
    if (sprite) sprites()[sprite->name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& name) {
    const auto it = sprites().find(name);
    return it == sprites().end() ? nullptr : it->second;
}

void SpriteLibrary::Clear() { sprites().clear(); }

}  // namespace engine
