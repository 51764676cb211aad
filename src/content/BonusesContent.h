#pragma once
// The bonus offers over the game: the shared place of the magic-anthill and clear-factory buttons with
// their draining rings, the golden ant's walk, the money-boost button in its two placements and the
// countdowns of the speed and money boosts.
#include "engine/GameObject.h"

class GameDirector;

namespace content {

void BuildBonuses(engine::GameObject& layer, GameDirector& director);

}  // namespace content
