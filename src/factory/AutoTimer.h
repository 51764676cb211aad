#pragma once
// One truck slot: after its truck has left, the slot is blocked for the truck waiting time, drawn as a
// filling that empties.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class AutoTimer : public engine::Component {
public:
    engine::Ref<engine::Image> _filling;  // the remaining wait, 1 to 0

    bool IsEnabled() const { return _isEnabled; }
    // Blocks the slot for the waiting time at the factory level and game speed of this moment.
    void RunTimer();

private:
    engine::Routine toTimer();
    bool _isEnabled = true;
};
