#pragma once
// Put on the game area: every pointer-down on it leaves a ripple and runs the vibration hook.
#include "engine/Component.h"
#include "engine/input/PointerHandlers.h"

class TouchHandler : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData& event) override;
};
