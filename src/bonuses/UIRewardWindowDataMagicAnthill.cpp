/*
 * Turns the answer given in a reward window into its effect. The rewarded answers of both variants
 * share one helper, so they start the same boost and log the same event; the normal answers both
 * try an interstitial, but only the first variant's starts a boost before it.
 */
#include "bonuses/UIRewardWindowDataMagicAnthill.h"

#include <cstdio>

#include "abtest/ABTestAnt.h"
#include "balance/TimeScaleManager.h"
#include "bonuses/BonusServices.h"

namespace {

void speedUpX4() {
    if (auto* manager = bonuses::TimeScale()) manager->SpeedUpX4();
    bonuses::LogEvent("bonus_double_speedboost");
}

}  // namespace

std::string UIRewardWindowDataMagicAnthill::FactorText(float factor) {
    char text[16];
    // Six significant digits without trailing zeros: a float 1.7, about 1.70000005 once widened,
    // still reads "x1.7".
    std::snprintf(text, sizeof text, "x%g", static_cast<double>(factor));
    return text;
}

std::string UIRewardWindowDataMagicAnthill::GetTextForButtonNormal() {
    return "Speed " + FactorText(TimeScaleManager::kSpeedUpX2);
}

std::string UIRewardWindowDataMagicAnthill::GetTextForButtonRewarded() {
    return "Speed " + FactorText(TimeScaleManager::kSpeedUpX4);
}

void UIRewardWindowDataMagicAnthill::OnGetNormal() {
    if (auto* manager = bonuses::TimeScale()) manager->SpeedUpX2();
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsSpeedBoost());
}

void UIRewardWindowDataMagicAnthill::OnGetRewarded() { speedUpX4(); }

void UIRewardWindowDataMagicAnthill_v2::OnGetNormal() {
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsSpeedBoost());
}

void UIRewardWindowDataMagicAnthill_v2::OnGetRewarded() { speedUpX4(); }
