/*
 * Passes a press to the circle pool, then runs the vibration hook; without a live pool it does
 * neither.
 */
#include "ui/TouchHandler.h"

#include "director/GameDirector.h"
#include "ui/TouchCirclesManager.h"

void TouchHandler::OnPointerDown(const engine::PointerEventData& event) {
    auto* circles = TouchCirclesManager::Instance();
    if (!circles) return;
    circles->ShowCircle(event.position);
    GameDirector::RunVibration();
}
