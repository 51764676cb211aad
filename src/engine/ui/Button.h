#pragma once
// A tappable control: raises OnClick on a click (down and up on it without a drag) while interactable,
// and tints its target graphic (its own Graphic unless set) while pressed or disabled.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }

    // Also false while a canvas group above forbids interaction.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
    Color NormalColor() const { return _normal; }
    void SetNormalColor(Color c) { _normal = c; }
    Color PressedColor() const { return _pressed; }
    void SetPressedColor(Color c) { _pressed = c; }
    Color DisabledColor() const { return _disabled; }
    void SetDisabledColor(Color c) { _disabled = c; }

    bool IsPressed() const { return _isPressed; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override { refreshTint(); }
    void OnDisable() override;
    void LateUpdate() override { refreshTint(); }
    // The tint follows what does not change while frames are passed, so the last frame's tint is theirs.
    long long FramesToPass() const override { return kEveryFrame; }
    void PassFrames(long long /*frames*/) override { refreshTint(); }

private:
    void refreshTint();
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
