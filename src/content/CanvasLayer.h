#pragma once
// A root canvas has its origin at its centre. Scene content is placed in plain canvas points (origin at
// the bottom-left corner, see Layout.h), so each canvas holds one layer that moves the origin there.
#include "engine/GameObject.h"

namespace content {

// A root object with a canvas of this sorting order, and the layer to build its content in.
engine::GameObject& CreateCanvasLayer(const std::string& name, int sortingOrder);

}  // namespace content
