#include "core/GDContainer.h"

#include "abtest/ABTestAnt.h"
#include "core/QuillonTime.h"

namespace {

double secondsSince(std::int64_t time) {
    return QuillonUtils::Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(time).TotalSeconds();
}

}  // namespace

bool GDContainer::IsEnableToShowInterstitial() const {
    const ABTestAnt& ab = *ABTestAnt::Instance();
    return secondsSince(_timeLastShowAds) >= ab.InterstitialsFrequencyInSeconds() &&
           secondsSince(TimeStartGameInTotalSeconds) >= ab.InterstitialsDelayInSeconds() &&
           GameInfo.CurrentGameLevel() >= ab.InterstitialsUnlockAtLevel();
}
