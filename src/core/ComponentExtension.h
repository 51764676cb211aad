#pragma once
// Deferred calls bound to a component's life: they wait in game time (frozen while the time scale is
// 0) and run only if the component stayed enabled the whole time: they are dropped when it is disabled
// (even for a moment), deactivated or destroyed before they are due.
#include <functional>

#include "engine/Component.h"

class ComponentExtension {
public:
    // Runs action after `seconds` of game time; 0 means the next frame, never within the call.
    static void Invoke(engine::Component& component, std::function<void()> action, float seconds);
    static void InvokeAtNextFrame(engine::Component& component, std::function<void()> action);
};
