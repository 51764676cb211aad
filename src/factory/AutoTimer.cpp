#include "factory/AutoTimer.h"

#include "engine/Time.h"
#include "factory/FactoryServices.h"

void AutoTimer::RunTimer() {
    StopRoutine("toTimer");
    StartRoutine("toTimer", toTimer());
}

engine::Routine AutoTimer::toTimer() {
    _isEnabled = false;
    const double wait = factory::GameBalance().GetWaitTimeOfTruck() / factory::GameSpeed();
    double elapsed = 0;
    while (elapsed <= wait) {
        if (auto* filling = _filling.get())
            filling->SetFillAmount(1 - factory::Clamp01(static_cast<float>(elapsed / wait)));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    if (auto* filling = _filling.get()) filling->SetFillAmount(0);
    _isEnabled = true;
}
