#pragma once
// The one walk over the canvas trees that drawing and pointer hits share, so that what is hit is
// exactly what is drawn on top.
#include <functional>

#include "engine/Math.h"

namespace engine {

class Graphic;

struct GraphicVisit {
    Graphic& graphic;
    float alpha;       // product of the canvas groups above
    bool raycastable;  // no canvas group above lets the pointer through
    bool clipped;      // inside a scroll view's viewport, given in canvas units:
    Vec2 clipMin, clipMax;
    bool InsideClip(Vec2 p) const {
        return !clipped || (p.x >= clipMin.x && p.x <= clipMax.x && p.y >= clipMin.y && p.y <= clipMax.y);
    }
};

// Visits the active, enabled graphics of every active root canvas in drawing order (back to front).
// Subtrees whose canvas groups multiply to alpha 0 are skipped when skipInvisible.
void ForEachGraphic(bool skipInvisible, const std::function<void(const GraphicVisit&)>& visit);

// The graphic a pointer at a point in canvas units hits: of those ForEachGraphic(false) visits that are
// raycastable, raycast targets, inside their clip and containing the point, the last (the top-most).
// Found front to back, stopping at the first hit.
Graphic* TopRaycastTargetAt(Vec2 canvasPoint);

}  // namespace engine
