#pragma once
// The small scene helpers, each where the game uses it: the interface's safe area above the advert
// banner, the testers' build badge kept only in test builds, and the desktop's back-key hint in the
// quit confirmation.
#include "engine/GameObject.h"

class ThemeManager;

namespace content {

// After the windows are built on `windowsLayer`.
void PlaceSceneHelpers(engine::GameObject& windowsLayer, ThemeManager& themes);

}  // namespace content
