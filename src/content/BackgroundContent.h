#pragma once
// What lies behind the whole game scene: the sky over the factory with its drifting clouds, and the
// earth that the stage column and the lift are dug into, both in the active theme's pictures.
#include "engine/GameObject.h"

class ThemeManager;

namespace content {

// Builds into the game canvas before anything else, so that everything else draws over it.
void BuildBackground(engine::GameObject& canvas, ThemeManager& themes);

}  // namespace content
