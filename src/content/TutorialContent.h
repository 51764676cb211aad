#pragma once
// The tutorial and the hands it points with at the claws, the factory's upgrade button, the level-up
// button and the truck; each hand rides on what it points at. Built after the factory and the stages.
#include "engine/GameObject.h"

namespace content {

void BuildTutorial(engine::GameObject& canvas);

}  // namespace content
