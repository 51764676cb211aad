#include "core/GDContainer.h"

#include "core/InterstitialGateParameters.h"
#include "core/QuillonTime.h"

namespace {

double secondsSince(std::int64_t time) {
    return QuillonUtils::Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(time).TotalSeconds();
}

}  // namespace

bool GDContainer::IsEnableToShowInterstitial() const {
    return secondsSince(_timeLastShowAds) >= InterstitialGateParameters::InterstitialsFrequencyInSeconds &&
           secondsSince(TimeStartGameInTotalSeconds) >= InterstitialGateParameters::InterstitialsDelayInSeconds &&
           GameInfo.CurrentGameLevel() >= InterstitialGateParameters::InterstitialsUnlockAtLevel;
}
