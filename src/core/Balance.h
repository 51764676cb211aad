#pragma once
// Every number that shapes the economy, and the formulas over them. One instance, held by the director.
#include <cstdint>

class Balance {
public:
    // Counts the prestige steps and follows them from now on; re-announces the money so that displays
    // built before this show the current income multiplier.
    void Init();
    double GetMultiplierForPrestigeSystem() const;

private:
    void recountPrestige();
    std::int32_t _prestige_numberOfResets = 0;
};
