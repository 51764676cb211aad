/*
 * Keeps a number within a range and places the fill and handle to match it. Value setters, range
 * changes and pointer events all end in set, which stores the clamped value, lays out, then
 * notifies if asked to and the value changed. A pointer position first becomes a fraction of the
 * width, then a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Slider::SetMinValue(float min) {
    _min = min;
    set(_value, true);
}

void Slider::SetMaxValue(float max) {
    _max = max;
    set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    set(_value, true);
}

void Slider::SetValue(float value) { set(value, true); }
void Slider::SetValueWithoutNotify(float value) { set(value, false); }

// An empty or crossed range gives 0, which also avoids dividing by zero.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }

void Slider::SetNormalizedValue(float normalized) { SetValue(_min + (_max - _min) * normalized); }

void Slider::set(float value, bool notify) {
    // Ordering the bounds keeps std::clamp valid while they are crossed: from 0 to 1, raising the
    // minimum to 5 first clamps to 1..5 until the maximum follows.
    const float lo = std::min(_min, _max), hi = std::max(_min, _max);
    value = std::clamp(value, lo, hi);
    if (_wholeNumbers) value = std::round(value);
    const bool changed = value != _value;
    _value = value;
    // Done before the event, so listeners find the rectangles already at the new value.
    layout();
    if (changed && notify) _onValueChanged.Invoke(value);
}

void Slider::SetFillRect(GameObject* fill) {
    _fill = fill;
    layout();
}

void Slider::SetHandleRect(GameObject* handle) {
    _handle = handle;
    layout();
}

void Slider::layout() {
    if (!_fill && !_handle) return;
    const RectTransform& own = gameObject().Transform();
    const float width = own.Size().x;
    // Left edge measured from the pivot: width 200 and pivot 0.5 give -100, so a quarter value
    // puts the handle at -50.
    const float left = -own.pivot.x * width;
    const float n = NormalizedValue();
    if (GameObject* fill = _fill.get()) {
        RectTransform& t = fill->Transform();
        t.anchorMin = t.anchorMax = own.pivot;  // sized here rather than stretched
        t.sizeDelta.x = width * n;
        t.localPosition.x = left + t.pivot.x * width * n;
    }
    if (GameObject* handle = _handle.get()) handle->Transform().localPosition.x = left + width * n;
}

void Slider::setFromPointer(Vec2 canvasPoint) {
    if (!_interactable || !CanvasGroup::InteractableAt(gameObject())) return;
    const RectTransform& own = gameObject().Transform();
    const float width = own.Size().x;
    if (width <= 0) return;
    const Vec2 local = own.InverseTransformPoint(canvasPoint);
    SetNormalizedValue(std::clamp((local.x + own.pivot.x * width) / width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& event) { setFromPointer(event.position); }
void Slider::OnDrag(const PointerEventData& event) { setFromPointer(event.position); }

}  // namespace engine
