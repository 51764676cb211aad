#include "engine/ui/Button.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// The buttons out of the frame loop, by the graphic their tint is on. Never freed: graphics still tell
// it of their end while the world itself is taken down at exit.
std::unordered_multimap<const Graphic*, Ref<Button>>& settled() {
    static auto* buttons = new std::unordered_multimap<const Graphic*, Ref<Button>>();
    return *buttons;
}

// To the bit, as what a frame writes is compared with what it would have left.
bool sameTint(Color a, Color b) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    return bits(a.r) == bits(b.r) && bits(a.g) == bits(b.g) && bits(a.b) == bits(b.b) && bits(a.a) == bits(b.a);
}

}  // namespace

void Button::GroupsForbidSomewhere() {
    auto& buttons = settled();
    for (auto& [graphic, ref] : buttons) {
        if (Button* button = ref.get()) button->SetLateUpdating(true);
    }
    buttons.clear();
}

void Button::GraphicChanged(const Graphic& graphic) {
    auto& buttons = settled();
    if (buttons.empty()) return;
    const auto [first, last] = buttons.equal_range(&graphic);
    for (auto it = first; it != last; ++it) {
        if (Button* button = it->second.get()) button->SetLateUpdating(true);
    }
    buttons.erase(first, last);
}

void Button::LateUpdate() {
    tint(_interactable && CanvasGroup::InteractableAt(gameObject()));
    // While no group forbids, the tint just written is every coming frame's until one of the changes
    // that bring the button back.
    if (Graphic* g = TargetGraphic(); g && !CanvasGroup::AnyForbids()) {
        SetLateUpdating(false);
        settled().emplace(g, this);
    }
}

void Button::refreshTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    const Color before = g->Tint();
    tint(IsInteractable());
    if (!sameTint(g->Tint(), before)) GraphicChanged(*g);
}

void Button::setColor(Color& which, Color c) {
    which = c;
    if (Graphic* g = TargetGraphic()) GraphicChanged(*g);
}

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* g = TargetGraphic()) GraphicChanged(*g);
    _target = graphic;
}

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
    Graphic* g = TargetGraphic();
    if (!g) return;
    const Color before = g->Tint();
    g->SetTint(_normal);
    if (!sameTint(g->Tint(), before)) GraphicChanged(*g);
}

}  // namespace engine
