#pragma once
// The game's two scenes, registered with the engine under their build indices (core/SceneIndices.h).
#include "director/SceneIndices.h"

namespace content {

using scenes::BootSceneIndex;
using scenes::GameSceneIndex;

void RegisterScenes();
void BuildBootScene();
void BuildGameScene();

}  // namespace content
