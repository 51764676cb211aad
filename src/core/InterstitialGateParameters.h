#pragma once
// The three numbers of the interstitial gate. They are A/B-tested parameters; until the A/B parameters
// are in the game they come from here, and this header goes away when the A/B parameters replace it.
#include <cstdint>

struct InterstitialGateParameters {
    static constexpr std::int32_t InterstitialsFrequencyInSeconds = 60;  // since the last advert closed
    static constexpr std::int32_t InterstitialsDelayInSeconds = 60;      // since the game scene started
    static constexpr std::int32_t InterstitialsUnlockAtLevel = 1;        // minimum game level
};
