#pragma once
// How many stages the column has, for code that must not name a stage beyond it. The stage manager grows
// with the production loop; until it counts its stages, no upper limit is known and none is applied.
#include <limits>

#include "stages/StageManager.h"

template <typename Manager = StageManager>
int StageCountOf(const Manager* manager) {
    if constexpr (requires { manager->GetStageCount(); }) {
        return manager ? manager->GetStageCount() : 0;
    } else {
        return manager ? std::numeric_limits<int>::max() : 0;
    }
}
