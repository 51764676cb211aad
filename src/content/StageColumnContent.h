#pragma once
// The stage column of the game scene: the scroll view, the stage template and its stage data, the stage
// manager and the game speed manager, wired into the director.
#include "engine/GameObject.h"

class GameDirector;

namespace content {

void BuildStageColumn(engine::GameObject& canvas, GameDirector& director);

}  // namespace content
