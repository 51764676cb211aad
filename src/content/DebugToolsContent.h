#pragma once
// The testers' tools in the game scene, when they are switched on (DebugTools::Enabled()).
#include "engine/GameObject.h"

namespace content {

void BuildDebugTools(engine::GameObject& parent);

}  // namespace content
