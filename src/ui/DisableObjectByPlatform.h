#pragma once
// Keeps its object only on the listed platforms; hides it elsewhere when created.
#include <vector>

#include "engine/Component.h"
#include "engine/Device.h"

class DisableObjectByPlatform : public engine::Component {
public:
    std::vector<engine::Platform> _toEnable;

protected:
    void Awake() override;
};
