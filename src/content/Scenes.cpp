#include "content/Scenes.h"

#include "engine/SceneManager.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::Register(BootSceneIndex, "Boot", BuildBootScene);
    engine::SceneManager::Register(GameSceneIndex, "Game", BuildGameScene);
}

}  // namespace content
