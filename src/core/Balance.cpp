/*
 * Turns prestige steps into an income multiplier, recounted at every OnUpdateData: 5 resets give
 * 1.0 + 0.02 * 5 = 1.1.
 */
#include "core/Balance.h"

#include "core/GDAnts.h"

void Balance::Init() {
    recountPrestige();
    GDAnts::Data().GameInfo.OnUpdateData += [this] { recountPrestige(); };
}

void Balance::recountPrestige() {
    auto& info = GDAnts::Data().GameInfo;
    _prestige_numberOfResets = info.Prestige_getNumberOfResets();
    info.SetCurrentMoney(info.CurrentMoney());
}

double Balance::GetMultiplierForPrestigeSystem() const { return 1.0 + 0.02 * _prestige_numberOfResets; }
