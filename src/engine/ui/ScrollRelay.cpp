#include "engine/ui/ScrollRelay.h"

namespace engine {

// A switched-off scroll view takes nothing, as it would not under the finger either.
void ScrollRelay::OnPointerDown(const PointerEventData& event) {
    if (auto* target = _target.get(); target && target->Enabled()) target->OnPointerDown(event);
}

void ScrollRelay::OnBeginDrag(const PointerEventData& event) {
    if (auto* target = _target.get(); target && target->Enabled()) target->OnBeginDrag(event);
}

void ScrollRelay::OnDrag(const PointerEventData& event) {
    if (auto* target = _target.get(); target && target->Enabled()) target->OnDrag(event);
}

// Always passed on, so that a scroll view switched off in the middle of a drag does not stay dragging.
void ScrollRelay::OnEndDrag(const PointerEventData& event) {
    if (auto* target = _target.get()) target->OnEndDrag(event);
}

void ScrollRelay::OnScroll(const PointerEventData& event) {
    if (auto* target = _target.get(); target && target->Enabled()) target->OnScroll(event);
}

}  // namespace engine
