/*
 * Keeps the portal's source list free of duplicates and filters out references whose object is
 * gone.
 */
#include "engine/ui/DrawPortal.h"

#include <algorithm>

namespace engine {

void DrawPortal::Add(GameObject& source) {
    // Dead entries are swept only here and in Remove, so the list may hold some in between.
    std::erase_if(_sources, [](const Ref<GameObject>& s) { return !s; });
    if (!Shows(source)) _sources.emplace_back(&source);
}

void DrawPortal::Remove(const GameObject& source) {
    std::erase_if(_sources, [&](const Ref<GameObject>& s) { return !s || s.get() == &source; });
}

bool DrawPortal::Shows(const GameObject& source) const {
    return std::any_of(_sources.begin(), _sources.end(), [&](const Ref<GameObject>& s) { return s.get() == &source; });
}

// Being const, this skips dead entries and leaves them in the list.
std::vector<GameObject*> DrawPortal::Sources() const {
    std::vector<GameObject*> living;
    for (const auto& source : _sources) {
        if (auto* object = source.get()) living.push_back(object);
    }
    return living;
}

}  // namespace engine
