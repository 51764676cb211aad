/*
 * Rebuilds the draw list from scratch for the current screen size. Each visited graphic writes its
 * commands into a scratch vector, and those that survive the viewport test move to the list in
 * visiting order, which is therefore the list's order.
 */
#include "engine/ui/BuildDrawList.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Drops what lies wholly outside its viewport and tells the backend to clip the rest.
bool clip(DrawCommand& command, const GraphicVisit& v) {
    if (!v.clipped) return true;
    // Canvas y grows upwards and screen y downwards, so the top-left corner pairs the smallest x
    // with the largest y.
    const Vec2 topLeft = Canvas::CanvasToScreen({v.clipMin.x, v.clipMax.y});
    const Vec2 bottomRight = Canvas::CanvasToScreen({v.clipMax.x, v.clipMin.y});
    float left = command.corners[0].x, right = left, top = command.corners[0].y, bottom = top;
    for (const Vec2& c : command.corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    // The test uses the box around the corners, so a rotated rectangle may be kept though it
    // misses the viewport; one that merely touches an edge is dropped.
    if (right <= topLeft.x || left >= bottomRight.x || bottom <= topLeft.y || top >= bottomRight.y) return false;
    command.clipped = true;
    command.clipMin = topLeft;
    command.clipMax = bottomRight;
    return true;
}

}  // namespace

void BuildDrawList(DrawList& list) {
    const Vec2 screen = Canvas::ScreenSize();
    list.width = static_cast<int>(screen.x);
    list.height = static_cast<int>(screen.y);
    list.commands.clear();
    std::vector<DrawCommand> pending;
    ForEachGraphic(true, [&](const GraphicVisit& v) {
        pending.clear();
        v.graphic.Draw(pending, v.alpha);
        for (auto& command : pending) {
            if (clip(command, v)) list.commands.push_back(std::move(command));
        }
    });
}

}  // namespace engine
