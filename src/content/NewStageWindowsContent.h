#pragma once
// The new-stage and got-money windows, registered with the window system.
#include "engine/GameObject.h"

class ThemeManager;
class UIWindowSystem;

namespace content {

void BuildNewStageWindows(engine::GameObject& windows, UIWindowSystem& system, ThemeManager& themes);

}  // namespace content
