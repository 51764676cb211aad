#pragma once
// Loads the active scene again, once per press of F5 (the back key stays the back key).
#include "engine/Component.h"

class DebugReloadSceneButton : public engine::Component {
public:
    static void Reload();

protected:
    void Update() override;
};
