#include "bonuses/UIRewardWindowDataMagicAnthill.h"

#include "abtest/ABTestAnt.h"
#include "balance/TimeScaleManager.h"
#include "bonuses/BonusServices.h"

namespace {

void speedUpX4() {
    if (auto* manager = bonuses::TimeScale()) manager->SpeedUpX4();
    bonuses::LogEvent("bonus_double_speedboost");
}

}  // namespace

void UIRewardWindowDataMagicAnthill::OnGetNormal() {
    if (auto* manager = bonuses::TimeScale()) manager->SpeedUpX2();
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsSpeedBoost());
}

void UIRewardWindowDataMagicAnthill::OnGetRewarded() { speedUpX4(); }

void UIRewardWindowDataMagicAnthill_v2::OnGetNormal() {
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsSpeedBoost());
}

void UIRewardWindowDataMagicAnthill_v2::OnGetRewarded() { speedUpX4(); }
