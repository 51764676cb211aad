#pragma once
// The stage and factory upgrade windows: their cells, blockers, stars and the prestige reset offer,
// registered with the window system.
#include "engine/GameObject.h"

class ThemeManager;
class UIWindowSystem;

namespace content {

void BuildUpgradeWindows(engine::GameObject& windows, UIWindowSystem& system, ThemeManager& themes);

}  // namespace content
