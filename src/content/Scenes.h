#pragma once
// The game's two scenes, registered with the engine: the boot scene (build index 0) and the game
// scene (build index 1).
namespace content {

constexpr int BootSceneIndex = 0;
constexpr int GameSceneIndex = 1;

void RegisterScenes();
void BuildBootScene();
void BuildGameScene();

}  // namespace content
