#pragma once
// The countdown of a running bonus ("5:00" down to "0:00"), in game time, so it stands still with the
// game behind an advert. It hides itself once the time is up. Built hidden.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class UITimerOfBonus : public engine::Component {
public:
    engine::Ref<engine::Text> _time;  // scene wiring

    // Shows the label and starts the countdown afresh from `seconds`.
    void Run(float seconds);

    // Minutes, a colon and the seconds with at least two digits; a negative time reads as 0:00.
    static std::string Format(double seconds);

private:
    engine::Routine toUpdateTimer(double seconds);

    std::string _shown;
};
