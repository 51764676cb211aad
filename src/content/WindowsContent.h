#pragma once
// The layer above the game: touch ripples, the settings button and panel, the shadow
// and every modal window, registered with the window system and the theme manager.
#include "engine/GameObject.h"

class GameDirector;

namespace content {

// Builds into the windows canvas; creates the window system and fills the director's theme manager.
void BuildWindows(engine::GameObject& windowsLayer, GameDirector& director);

}  // namespace content
