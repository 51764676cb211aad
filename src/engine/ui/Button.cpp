#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _isPressed = false;
    refreshTint();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Button::findOwnGraphic() const {
    _ownGraphic = gameObject().GetComponent<Graphic>();
    return _ownGraphic.get();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _isPressed = true;
    refreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _isPressed = false;
    refreshTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) _onClick.Invoke();
}

void Button::OnDisable() {
    _isPressed = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(_normal);
}

}  // namespace engine
