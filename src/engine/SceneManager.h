#pragma once
// Scenes are builder functions registered under a build index and a name. A load requested during a
// frame happens at its end: every root object that does not survive scene loads is destroyed, then the
// new scene is built (its components wake after the whole scene exists).
#include <functional>
#include <optional>
#include <string>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(int buildIndex, const std::string& name, Builder builder);
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    // Loads at once, outside a frame (the first scene at start-up, tests).
    static void LoadSceneNow(int buildIndex);

    static int ActiveSceneIndex();  // -1 before the first load
    static std::string ActiveSceneName();
    static int LoadCount();       // scenes loaded so far
    static bool IsLoadPending();  // a LoadScene waits for the end of a frame

private:
    friend class World;
    static void loadPending();
};

}  // namespace engine
