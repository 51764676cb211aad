#pragma once
// The game's colour themes, in the order of the saved theme index (a fresh game uses index 1). Each
// theme's background pictures are painted into the sprite library under the names its entry gives.
#include <vector>

#include "ui/Theme.h"

namespace content {

std::vector<Theme> BuildThemes();

}  // namespace content
