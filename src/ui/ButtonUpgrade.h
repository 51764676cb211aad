#pragma once
// The upgrade button of a stage: opens its upgrade window and shows by its look whether the next upgrade
// is affordable, the maximum is reached or a prestige reset is on offer. Exactly one look is visible
// after any of the four calls.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class ButtonUpgrade : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::GameObject> _rootMax;
    engine::Ref<engine::GameObject> _rootShow;
    engine::Ref<engine::GameObject> _rootMegaShow;
    engine::Ref<engine::GameObject> _prestige_rootReset;
    engine::Ref<engine::Button> _button;

    void AddCallback(std::function<void()> action);
    void SetMax() { show(_rootMax); }
    void SetShow() { show(_rootShow); }
    void SetMegaShow() { show(_rootMegaShow); }
    void SetPrestigeReset() { show(_prestige_rootReset); }

protected:
    void Start() override;

private:
    void show(const engine::Ref<engine::GameObject>& look);
};
