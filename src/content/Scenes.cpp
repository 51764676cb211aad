/*
 * Sets up the art first, then hands the engine both scene builders under their build indices.
 */
#include "content/Scenes.h"

#include "content/art/Art.h"
#include "engine/SceneManager.h"

namespace content {

void RegisterScenes() {
    RegisterArt();
    engine::SceneManager::Register(BootSceneIndex, "Boot", BuildBootScene);
    engine::SceneManager::Register(GameSceneIndex, "Game", BuildGameScene);
}

}  // namespace content
