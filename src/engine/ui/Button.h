#pragma once
// A tappable control: raises OnClick on a click (down and up on it without a drag) while interactable,
// and tints its target graphic (its own Graphic unless set) while pressed or disabled.
// The tint is written after the frame's updates, for as long as a canvas group somewhere could forbid
// interaction; while none does, a button whose tint is on its graphic leaves the frame loop until
// something it follows changes: its own state or colours, its target, that graphic's life, another
// button's write to the same graphic, or a group that starts to forbid. Only buttons tint graphics.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }

    // Also false while a canvas group above forbids interaction.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    Graphic* TargetGraphic() const {
        if (Graphic* target = _target.get()) return target;
        if (Graphic* own = _ownGraphic.get()) return own;
        return findOwnGraphic();
    }
    void SetTargetGraphic(Graphic* graphic);
    Color NormalColor() const { return _normal; }
    void SetNormalColor(Color c) { setColor(_normal, c); }
    Color PressedColor() const { return _pressed; }
    void SetPressedColor(Color c) { setColor(_pressed, c); }
    Color DisabledColor() const { return _disabled; }
    void SetDisabledColor(Color c) { setColor(_disabled, c); }

    bool IsPressed() const { return _isPressed; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    // Every button that left the frame loop comes back to it: a group now forbids interaction somewhere.
    static void GroupsForbidSomewhere();
    // The buttons that left the frame loop with their tint on this graphic come back to it.
    static void GraphicChanged(const Graphic& graphic);

protected:
    void OnEnable() override { refreshTint(); }
    void OnDisable() override;
    // Late-updated only while active and enabled, which it then need not ask again.
    void LateUpdate() override;
    // The tint follows what does not change while frames are passed, so the last frame's tint is theirs.
    long long FramesToPass() const override { return kEveryFrame; }
    void PassFrames(long long /*frames*/) override { refreshTint(); }

private:
    Graphic* findOwnGraphic() const;
    // A tint written outside the frame loop's walk; the buttons that tint the same graphic then write
    // theirs again, in the walk's order, as they would have had they never left it.
    void refreshTint();
    void tint(bool interactable) {
        if (Graphic* g = TargetGraphic()) g->SetTint(!interactable ? _disabled : (_isPressed ? _pressed : _normal));
    }
    void setColor(Color& which, Color c);
    Event<> _onClick;
    Ref<Graphic> _target;
    mutable Ref<Graphic> _ownGraphic;  // the object's first graphic stays its first until destroyed
    Color _normal{1, 1, 1, 1};
    Color _pressed = Color::RGB(200, 200, 200);
    Color _disabled = Color::RGB(200, 200, 200, 0.5f);
    bool _interactable = true;
    bool _isPressed = false;
};

}  // namespace engine
