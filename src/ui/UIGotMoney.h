#pragma once
// Confirms a money reward: how much was paid out.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class UIGotMoney : public engine::Component {
public:
    engine::Ref<engine::Text> _moneyInfoText;  // scene wiring

    void setMoney(double money);
};
