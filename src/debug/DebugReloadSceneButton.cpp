/*
 * Pressing F5 loads the active scene again by name, through the static Reload() that the developer
 * menu calls too.
 */
#include "debug/DebugReloadSceneButton.h"

#include "engine/SceneManager.h"
#include "engine/input/Input.h"

void DebugReloadSceneButton::Reload() { engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName()); }

void DebugReloadSceneButton::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F5)) Reload();
}
