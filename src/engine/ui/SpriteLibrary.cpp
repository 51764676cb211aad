/*
 * Keeps the process's sprites in a map by name, beside a set of names already reported missing;
 * Find looks up through Get and uses that set to warn once per name.
 */
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Static.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>>& sprites() {
    static Static<std::map<std::string, std::shared_ptr<const Sprite>>> library(StaticScope::Process, "SpriteLibrary");
    return *library;
}

std::set<std::string>& reportedMissing() {
    static Static<std::set<std::string>> names(StaticScope::Process, "SpriteLibrary missing");
    return *names;
}

}  // namespace

void SpriteLibrary::Add(std::shared_ptr<Sprite> sprite) {
    // Adding under an existing name replaces the entry; holders of the old pointer keep the old
    // sprite.
    if (sprite) sprites()[sprite->name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& name) {
    const auto it = sprites().find(name);
    return it == sprites().end() ? nullptr : it->second;
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(const std::string& name) {
    auto sprite = Get(name);
    // insert reports true only for a new name, so repeats stay silent until Clear.
    if (!sprite && !name.empty() && reportedMissing().insert(name).second) {
        Log::Warning("SpriteLibrary>> no sprite named \"" + name + "\"");
    }
    return sprite;
}

void SpriteLibrary::Clear() {
    sprites().clear();
    reportedMissing().clear();
}

}  // namespace engine
