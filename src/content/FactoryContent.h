#pragma once
// The factory side of the game scene: the factory with its load dock, the claws' lift, the trucks and
// their slots, the money and level display, wired into the director.
#include "engine/GameObject.h"

class GameDirector;

namespace content {

void BuildFactoryArea(engine::GameObject& canvas, GameDirector& director);

}  // namespace content
