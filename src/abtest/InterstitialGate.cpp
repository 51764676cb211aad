// The saved game's interstitial gate with the thresholds of the running A/B parameters.
#include "abtest/ABTestAnt.h"
#include "core/GDContainer.h"

bool GDContainer::IsEnableToShowInterstitial() const {
    const ABTestAnt& ab = *ABTestAnt::Instance();
    return IsEnableToShowInterstitial(ab.InterstitialsFrequencyInSeconds(), ab.InterstitialsDelayInSeconds(),
                                      ab.InterstitialsUnlockAtLevel());
}
