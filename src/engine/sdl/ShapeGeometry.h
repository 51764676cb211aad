#pragma once
// The triangles that cover one rectangle command: its outline (rounded by cornerRadius) cut down to its
// fill, laid onto the command's corners, so rotation and mirroring come from the corners themselves.
// Texture coordinates span the whole rectangle, so a partly filled sprite shows the matching part of it.
//
// Fill origins: Horizontal grows from the left (fillFromEnd: from the right), Vertical from the bottom
// (fillFromEnd: from the top), Radial360 clockwise from twelve o'clock (fillFromEnd: anticlockwise).
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

struct ShapeVertex {
    Vec2 position;  // window pixels
    Vec2 uv;        // 0..1 over the rectangle, v down
};

// Three vertices per triangle; empty when nothing shows (no fill, a degenerate rectangle).
std::vector<ShapeVertex> BuildShape(const DrawCommand& command);

}  // namespace engine
