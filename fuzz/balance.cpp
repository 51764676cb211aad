// The balance asset: whatever it holds, loading neither crashes nor leaves a number the formulas cannot
// take: every stage and factory value stays finite, positive where it counts or divides.
#include <cmath>

#include "FuzzSupport.h"
#include "balance/Balance.h"
#include "core/ProgressLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    fuzz::DataFolder();  // the formulas read the progress, which must not come from a real save
    Balance balance;
    balance.Load(fuzz::Text(bytes, size));

    for (int level = 0; level <= ProgressLimits::MaxStageLevel; ++level) {
        const float way = balance.GetAntWayTime(0, level);
        fuzz::Require(std::isfinite(way) && way > 0);
        const int ants = balance.GetNumberOfAnts(0, level);
        fuzz::Require(ants >= 1 && ants <= 100);
        fuzz::Require(balance.GetCapacityOfBox(0, level) >= 1);
        fuzz::Require(balance.GetSpeedOfAntsInPercent(0, level) > 0);
        fuzz::Require(std::isfinite(balance.GetValueOfSubject(0, level)));
    }
    for (int level = 0; level <= ProgressLimits::MaxFactoryLevel; ++level) {
        fuzz::Require(balance.GetNumberOfTrucks(level) >= 1);
        fuzz::Require(balance.GetCapacityOfTruck(level) >= 1);
        fuzz::Require(balance.GetXSpeedOfTruck(level) > 0);
        fuzz::Require(balance.GetXSpeedOfTruckForWaitTime(level) > 0);
        const float lift = balance.GetSpeedOfLift(level);
        fuzz::Require(std::isfinite(lift) && lift > 0);
        fuzz::Require(balance.GetSpeedOfLiftInPercents(level) > 0);
    }
    const float wait = balance.GetWaitTimeOfTruck();
    fuzz::Require(std::isfinite(wait) && wait >= 0);
    return 0;
}
