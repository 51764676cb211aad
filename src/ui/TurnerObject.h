#pragma once
// Keeps its target only in the given build modes. With RemoveSelf the helper object itself goes away:
// a kept target is moved up to the helper's parent first, a dropped one goes with the helper.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/MainConst.h"

class TurnerObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> _target;
    std::vector<MainConst::Mode> _modes;
    bool RemoveSelf = false;

protected:
    void Awake() override;
};
