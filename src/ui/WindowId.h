#pragma once
// Every modal window of the game; the values are stable (9 is not used).
#include <cstdint>

enum class WindowId : std::int32_t {
    None = 0,
    UpgradeStage = 1,
    UpgradeFactory = 2,
    BonusLevelUp = 3,
    BonusOffline = 4,
    BonusMagicAnthill = 5,
    BonusGoldenAnt = 6,
    NewStage = 7,
    BonusClearFactory = 8,
    GotMoney = 10,
    RatingPopup = 11,
    QuitGame = 12,
    BonusMagicAnthill_v2 = 13,
    BonusGoldenAnt_v2 = 14,
};
