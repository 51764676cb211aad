#pragma once
// Turns every active canvas tree into the frame's draw commands: canvases by sorting order, each tree
// depth-first with children in sibling order (later siblings on top). Called by a window backend.
namespace engine {

struct DrawList;

void BuildDrawList(DrawList& list);

}  // namespace engine
