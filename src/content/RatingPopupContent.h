#pragma once
// The rating popup's window (two pages: "do you like the game?" and the five-star offer) and the
// always-active object that watches when to show it.
#include "engine/GameObject.h"

class ThemeManager;
class UIWindowSystem;

namespace content {

void BuildRatingPopup(engine::GameObject& windowRoots, UIWindowSystem& system, ThemeManager& themes);

}  // namespace content
