#pragma once
// One truck slot: after its truck has left, the slot is blocked for the truck waiting time, drawn as a
// filling that empties.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

class AutoTimer : public engine::Component {
public:
    engine::Ref<engine::Image> _filling;  // the remaining wait, 1 to 0

    bool IsEnabled() const { return _isEnabled; }
    // Blocks the slot for the waiting time at the factory level and game speed of this moment.
    void RunTimer();

protected:
    void Update() override;
    // The wait counts frame times up, the same in every frame that no one acts in: a fast-forward
    // passes the frames up to the one in which it ends.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    engine::Routine toTimer();
    // One frame of the wait, in the routine's turn; false once it is over.
    bool tick();

    bool _isEnabled = true;
    bool _waiting = false;
    double _wait = 0;
    double _elapsed = 0;
    // Changes in every frame's update: the wait ticks in every frame a fast-forward computes.
    engine::Watched _frameTick;
};
