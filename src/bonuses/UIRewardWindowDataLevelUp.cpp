/*
 * Pays the level-up reward, a share of the next level's requirement, straight into the current
 * money. The texts and the grants both call NormalAmount and RewardedAmount, so they agree as long
 * as the level and its requirement stay the same in between.
 */
#include "bonuses/UIRewardWindowDataLevelUp.h"

#include <algorithm>

#include "abtest/ABTestAnt.h"
#include "bonuses/BonusServices.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "director/GameDirector.h"

namespace {

double getNeedMoney() { return bonuses::Need(bonuses::GameLevel() + 1); }

std::string money(double amount) { return "+$" + QuillonUtils::Other::SetStringNumberInFormatK(amount, false, false); }

// Sets the balance directly instead of calling AddMoney, which would count the reward towards the
// next level.
void addCurrentMoney(double amount) {
    auto& info = GDAnts::Data().GameInfo;
    info.SetCurrentMoney(info.CurrentMoney() + amount);
}

}  // namespace

// A requirement of 1000 gives 250, or 500 for the video. With 30, the quarter is 7.5 and is raised
// to 10, while the half stays at 15.
double UIRewardWindowDataLevelUp::NormalAmount() { return std::max(kMinimum, getNeedMoney() * 0.25); }
double UIRewardWindowDataLevelUp::RewardedAmount() { return std::max(kMinimum, getNeedMoney() * 0.5); }

// Runs whenever the component is enabled, so the vibration comes with the window's appearance and
// not with a choice.
void UIRewardWindowDataLevelUp::OnEnable() { GameDirector::RunVibration(); }

std::string UIRewardWindowDataLevelUp::GetTextForButtonNormal() { return money(NormalAmount()); }
std::string UIRewardWindowDataLevelUp::GetTextForButtonRewarded() { return money(RewardedAmount()); }

void UIRewardWindowDataLevelUp::OnGetNormal() {
    addCurrentMoney(NormalAmount());
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsLevelUp());
}

void UIRewardWindowDataLevelUp::OnGetRewarded() {
    addCurrentMoney(RewardedAmount());
    bonuses::LogEvent("bonus_double_uplevel");
}
