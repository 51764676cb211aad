#pragma once
// The factory side of the game scene: the factory with its load dock, the claws' lift, the trucks and
// their slots, the money and level display, wired into the director.
#include "engine/GameObject.h"
#include "engine/Math.h"

class BoxManager;
class GameDirector;

namespace content {

void BuildFactoryArea(engine::GameObject& canvas, GameDirector& director);

// A stage's box manager with its box template, under stageRoot at boxPosition (local to stageRoot, whose
// rectangle is centred in the stage column), wired to the lift and the belt of BuildFactoryArea, which
// must have been built first. The box slides right from there onto the lift.
BoxManager* BuildBoxManager(engine::GameObject& stageRoot, engine::Vec2 boxPosition);

}  // namespace content
