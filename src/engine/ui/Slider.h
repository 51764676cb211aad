#pragma once
// A horizontal value control: a press or a drag on it sets the value from the pointer's position along
// its rectangle; the fill and handle rectangles (optional children) follow the value.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float MinValue() const { return _min; }
    void SetMinValue(float min);
    float MaxValue() const { return _max; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Clamps (and rounds for whole numbers); raises OnValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // The fill stretches from the left edge to the value; the handle sits at the value.
    void SetFillRect(GameObject* fill);
    void SetHandleRect(GameObject* handle);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void setFromPointer(Vec2 canvasPoint);
    void set(float value, bool notify);
    void layout();
    Event<float> _onValueChanged;
    Ref<GameObject> _fill, _handle;
    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
};

}  // namespace engine
