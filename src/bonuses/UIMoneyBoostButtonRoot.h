#pragma once
// One of the two places the money-boost button can stand in: its button and the line that tells how
// long the boost lasts (BeforeValue, the minutes, AfterValue).
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIMoneyBoostButtonRoot : public engine::Component {
public:
    // Scene wiring.
    std::string BeforeValue;
    std::string AfterValue;
    engine::Ref<engine::Text> InfoText;
    engine::Ref<engine::Button> Button;
};
