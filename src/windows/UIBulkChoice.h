#pragma once
// The ×1 / ×10 / MAX row of an upgrade window: the chosen amount stands out, and a tap on another one
// stores it as the player's choice and tells the window to show the new price.
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "windows/BulkPurchase.h"

class UIBulkChoice : public engine::Component {
public:
    // Scene wiring, in the order of BulkAmount.
    std::array<engine::Ref<engine::Button>, 3> _buttons;
    engine::Color _chosenColor;
    engine::Color _otherColor;

    engine::Event<> OnChanged;

    void OnClickAmount(BulkAmount amount);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void refreshLooks();
};
