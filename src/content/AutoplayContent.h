#pragma once
// The bot player and the progress report, when the run asks for them.
#include "engine/GameObject.h"

namespace content {

void BuildAutoplay(engine::GameObject& game);

}  // namespace content
