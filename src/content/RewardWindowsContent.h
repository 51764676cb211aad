#pragma once
// The seven reward windows: the level-up and offline earnings, the golden ant and the magic anthill
// (each in its classic and new-popup variant) and the clear factory. Each has a layout for a ready
// video (normal and video choice side by side) and one without (the normal choice alone).
#include "engine/GameObject.h"

class Factory;
class ThemeManager;
class UIWindowSystem;

namespace content {

void BuildRewardWindows(engine::GameObject& windows, UIWindowSystem& system, ThemeManager& themes, Factory* factory);

}  // namespace content
