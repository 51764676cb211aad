#pragma once
// One modal window as the window system knows it: the object shown and hidden as a whole, and its id.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/WindowId.h"

struct WindowData {
    engine::Ref<engine::GameObject> Root;
    WindowId Id = WindowId::None;
};
