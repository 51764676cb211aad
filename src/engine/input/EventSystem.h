#pragma once
// Routes pointer events to handlers (PointerHandlers.h). Input feeds it the queued raw events at the
// start of a frame; game code may ask what is under a point.
#include "engine/Math.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // Movement, in window pixels, past which a press becomes a drag and no longer clicks.
    static constexpr float kDragThreshold = 10;

    // The object of the top-most raycast target under a point in window pixels; null over nothing.
    static GameObject* RaycastScreen(Vec2 screen);
    // True when the pointer is over a raycast target of the interface.
    static bool IsPointerOverGameObject();

    static void PointerDown(Vec2 screen);
    static void PointerMove(Vec2 screen);
    static void PointerUp(Vec2 screen);
    static void Scroll(Vec2 screen, float wheelSteps);
    static void Reset();
};

}  // namespace engine
