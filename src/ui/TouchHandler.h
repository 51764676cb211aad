#pragma once
// Put on the game area: every pointer-down on it or on anything in it (stages, the lift, the trucks,
// their buttons) leaves a ripple and runs the vibration hook, whatever then handles the press.
#include "engine/Component.h"
#include "engine/input/PointerHandlers.h"

class TouchHandler : public engine::Component, public engine::IPointerDownObserver {
public:
    void OnPointerDown(const engine::PointerEventData& event);
    void OnPointerDownObserved(const engine::PointerEventData& event) override { OnPointerDown(event); }
};
