#pragma once
// Hands the drags and wheel steps that start on its object to a scroll view elsewhere, so that a button
// floating over a scrolled list (on another canvas, or beside it) does not stop the list from being
// dragged. Taps stay with the object's own button: a press that becomes a drag no longer clicks.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class ScrollRelay : public Component,
                    public IPointerDownHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IScrollHandler {
public:
    ScrollRect* Target() const { return _target.get(); }
    void SetTarget(ScrollRect* target) { _target = target; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

private:
    Ref<ScrollRect> _target;
};

}  // namespace engine
