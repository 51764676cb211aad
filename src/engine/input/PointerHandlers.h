#pragma once
// Interfaces a component implements to receive pointer events. An event goes to the nearest object,
// from the one hit upwards through its parents, that has an active, enabled component implementing
// the event's interface; every such component on that object receives it.
//
//   class Stage : public engine::Component, public engine::IPointerClickHandler {
//       void OnPointerClick(const engine::PointerEventData& e) override;
//   };
#include "engine/input/PointerEventData.h"

namespace engine {

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sees every pointer-down that lands on its object or anywhere below it, whichever handler takes the
// press (and when none does); it takes nothing from the handlers. For what every touch of an area
// does, such as a touch ripple over buttons, drags and taps alike.
struct IPointerDownObserver {
    virtual ~IPointerDownObserver() = default;
    virtual void OnPointerDownObserved(const PointerEventData& event) = 0;
};

// Sent to the object that took the pointer-down, wherever the pointer is released.
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Down and up on the same object without a drag in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Drag events go to the object chosen at pointer-down: the nearest one with an IDragHandler.
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// The mouse wheel, at the pointer's position.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace engine
