/*
 * Sells the boxes of the load dock through Factory::DropAllBoxes, at a lower fraction for the
 * normal choice and a higher one for the video. The button texts come from the header's
 * percentages, while the sale uses the fractions below.
 */
#include "bonuses/UIRewardWindowDataClearFactory.h"

#include "abtest/ABTestAnt.h"
#include "bonuses/BonusServices.h"
#include "factory/Factory.h"

namespace {

// The percent sign stands outside the size tag, so 30 gives "30%" in the text's own size and the
// rest in the tag's.
std::string percentOfCost(std::int64_t percent) { return std::to_string(percent) + "%<size=22> of the cost"; }

// The fractions are single-precision values handed on as double, which the credited amounts show.
constexpr float kNormalFraction = 0.3f;
// Both fractions must stay in step with getNormalValue and getBonusValue, or the buttons would
// promise another price than the one paid.
constexpr float kBonusFraction = 0.6f;

}  // namespace

std::string UIRewardWindowDataClearFactory::GetTextForButtonNormal() { return percentOfCost(getNormalValue()); }
std::string UIRewardWindowDataClearFactory::GetTextForButtonRewarded() { return percentOfCost(getBonusValue()); }

void UIRewardWindowDataClearFactory::OnGetNormal() {
    if (auto* factory = _factory.get()) factory->DropAllBoxes(kNormalFraction);
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsSellAllBoxes());
}

void UIRewardWindowDataClearFactory::OnGetRewarded() {
    if (auto* factory = _factory.get()) factory->DropAllBoxes(kBonusFraction);
    bonuses::LogEvent("bonus_double_clearloaddock");
}
