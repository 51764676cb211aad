#pragma once
// The bonus offers over the game: the shared place of the magic-anthill and clear-factory buttons with
// their draining rings, the golden ant's walk, the money-boost button in its two placements and the
// countdowns of the speed and money boosts.
// Every one of them hands the drags that start on it to the stage column, so that the column scrolls
// wherever the finger goes down; a tap still presses the button.
#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"

class GameDirector;

namespace content {

void BuildBonuses(engine::GameObject& layer, GameDirector& director, engine::ScrollRect* stageColumn);

}  // namespace content
