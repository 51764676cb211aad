#pragma once
// The two shapes every screen built in code starts from, in its parent's units: an object of a size at
// a point, and a rounded coloured panel. The game's windows, the consent popup and the interstitial are
// all made of them.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"

namespace engine::shapes {

GameObject* box(const std::string& name, GameObject* parent, Vec2 center, Vec2 size);
Image* panel(const std::string& name, GameObject* parent, Vec2 center, Vec2 size, Color color, float radius);

}  // namespace engine::shapes
