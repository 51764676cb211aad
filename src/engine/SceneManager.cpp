/*
 * Keeps a table of scene builders and swaps scenes in two steps: a request only stores an index,
 * and loadPending later tears the old scene down and runs the new builder. World::endOfFrame calls
 * loadPending after the frame's destructions, while LoadSceneNow takes both steps at once. A later
 * valid request replaces one still waiting.
 */
#include "engine/SceneManager.h"

#include <map>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"

namespace engine {
namespace {

struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};

struct Scenes {
    std::map<int, SceneEntry> registered;
    std::optional<int> pending;
    int active = -1;
    int loads = 0;
};

// World scope covers the registrations too: after World::Reset the scenes must be registered
// again.
Scenes& scenes() {
    static Static<Scenes> s(StaticScope::World, "SceneManager");
    return *s;
}

std::optional<int> indexOf(const std::string& name) {
    for (const auto& [index, entry] : scenes().registered) {
        if (entry.name == name) return index;
    }
    return std::nullopt;
}

}  // namespace

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    scenes().registered[buildIndex] = {name, std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (!scenes().registered.count(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    scenes().pending = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
    if (auto index = indexOf(name)) {
        LoadScene(*index);
    } else {
        Log::Error("Scene '" + name + "' is not registered");
    }
}

void SceneManager::LoadSceneNow(int buildIndex) {
    LoadScene(buildIndex);
    loadPending();
}

bool SceneManager::IsLoadPending() { return scenes().pending.has_value(); }

void SceneManager::loadPending() {
    auto& s = scenes();
    if (!s.pending) return;
    const int index = *s.pending;
    // Cleared before the builder runs, so that a LoadScene made while building stays pending for
    // the next call.
    s.pending.reset();
    World::Get().destroyRoots(true);
    Statics::Reset(StaticScope::Scene);
    s.active = index;
    ++s.loads;
    // Lives until the function returns, so components queued by the builder wake with the new
    // active index already set.
    World::BuildScope scope;
    s.registered[index].builder();
}

int SceneManager::ActiveSceneIndex() { return scenes().active; }
std::string SceneManager::ActiveSceneName() {
    auto it = scenes().registered.find(scenes().active);
    return it == scenes().registered.end() ? std::string{} : it->second.name;
}
int SceneManager::LoadCount() { return scenes().loads; }

}  // namespace engine
