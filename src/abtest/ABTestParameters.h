#pragma once
// The game's 30 A/B-tested values as plain data. The engine fills them from the A/B document at boot;
// every other part of the game reads them through ABTestAnt::Instance(). Before anything is applied
// they are false and 0.
#include <cstdint>

struct ABTestParameters {
    bool InterstitialsLevelUp = false;                 // declining the level-up reward may show an interstitial
    bool InterstitialsSellAllBoxes = false;            // ... declining the clear-factory reward
    bool InterstitialsSpeedBoost = false;              // ... declining the magic-anthill reward
    bool InterstitialsGoldenAnt = false;               // ... declining the golden-ant reward
    std::int32_t InterstitialsFrequencyInSeconds = 0;  // since the last advert closed in this run
    std::int32_t InterstitialsDelayInSeconds = 0;      // since the game scene started in this run
    std::int32_t InterstitialsUnlockAtLevel = 0;       // minimum game level
    bool BannerEnabled = false;                        // stored only
    std::int32_t LvlReachForDisplay1 = 0;              // rating popup: game level of the first showing
    std::int32_t LvlReachForDisplay2 = 0;
    std::int32_t LvlReachForDisplay3 = 0;
    std::int32_t RatingPopupDelayInSeconds = 0;    // since the popup's watcher started in this run
    float RatingPopupFrequencyInHours = 0;         // since the popup was last shown
    std::int32_t InABTestsFilter = 0;              // stored only; enrolment reads the document itself
    float XpMultiplier = 0;                        // divides the money a game level requires
    bool GoldenButtonTop = false;                  // money-boost button in the top slot, else the bottom one
    bool ForcedRVOnBonus = false;                  // golden ant and magic anthill skip their reward window
    bool MultiplierGoldenBonusSecondRVOn = false;  // a second video may renew a running money boost
    float MultiplierGoldenBonusSecondRVValue = 0;  // length of a renewed boost, in units of 300 seconds
    bool GoldenAntBonus = false;
    std::int32_t GoldenAntBonusStartDelayInSecond = 0;
    std::int32_t GoldenAntBonusFrequencyInSecond = 0;
    std::int32_t GoldenAntBonusShowTimeInSecond = 0;  // also sets the crossing's animation speed
    bool SpeedBoostBonus = false;
    std::int32_t SpeedBoostBonusStartDelayInSecond = 0;
    std::int32_t SpeedBoostBonusFrequencyInSecond = 0;
    std::int32_t SpeedBoostBonusShowTimeInSecond = 0;
    std::int32_t PopupType = 0;  // 2: the _v2 golden-ant and magic-anthill windows
    bool PrestigeSystem = false;
    std::int32_t PrestigeSystemType = 0;  // only 1 has an effect
};
