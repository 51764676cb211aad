#pragma once
// What a pointer handler is told about the pointer: positions in canvas units (y up, the design
// resolution) and in window pixels (y down). Transient: valid during the handler call only.
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position;                         // canvas units
    Vec2 screenPosition;                   // window pixels
    Vec2 delta;                            // canvas units moved since the previous pointer event
    Vec2 screenDelta;                      // window pixels moved since the previous pointer event
    Vec2 pressPosition;                    // canvas units where the pointer went down
    Vec2 screenPressPosition;              // window pixels where the pointer went down
    float scrollDelta = 0;                 // wheel steps, positive up (scroll events)
    bool dragging = false;                 // moved past the drag threshold since it went down
    GameObject* pointerPress = nullptr;    // the object that took the pointer-down, if any
    GameObject* pointerCurrent = nullptr;  // the object under the pointer now (the raycast hit)
};

}  // namespace engine
