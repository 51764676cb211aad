/*
 * Works out the golden ant's reward from the next level's requirement and pays it. The first class
 * shows the amounts on its buttons and computes them again at the grant, while the _v2 class keeps
 * fixed texts and pays only for the video. Both pay the video through payRewarded, so its amount
 * and its logged event are the same.
 */
#include "bonuses/UIRewardWindowDataGoldenAnt.h"

#include <algorithm>

#include "abtest/ABTestAnt.h"
#include "bonuses/BonusServices.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "ui/UIWindowSystem.h"

namespace {

std::string money(double amount) { return "+$" + QuillonUtils::Other::SetStringNumberInFormatK(amount, false, false); }

void pay(double amount) { GDAnts::Data().GameInfo.AddMoney(amount); }

void showGotMoney(double amount) {
    if (auto* windows = bonuses::Windows()) windows->ShowGotMoney(amount);
}

// Pays the video's amount and returns it.
double payRewarded() {
    const double amount = UIRewardWindowDataGoldenAnt::RewardedAmount();
    pay(amount);
    bonuses::LogEvent("bonus_double_goldenant");
    return amount;
}

}  // namespace

// The replacement of 0 by 100 leads to rewards of 20 and 40.
double UIRewardWindowDataGoldenAnt::getMoneyNeed() {
    const double need = bonuses::Need(bonuses::GameLevel() + 1);
    return need == 0 ? 100 : need;
}

// A requirement of 1000 gives 200 here and 400 for the video. With 40, the fifth would be 8 and is
// raised to 10, while the video gives 16.
double UIRewardWindowDataGoldenAnt::NormalAmount() { return std::max(kMinimum, getMoneyNeed() * 0.2); }
double UIRewardWindowDataGoldenAnt::RewardedAmount() { return std::max(kMinimum, getMoneyNeed() * 0.4); }

std::string UIRewardWindowDataGoldenAnt::GetTextForButtonNormal() { return money(NormalAmount()); }
std::string UIRewardWindowDataGoldenAnt::GetTextForButtonRewarded() { return money(RewardedAmount()); }

void UIRewardWindowDataGoldenAnt::OnGetNormal() {
    // Kept from before the payment, because the money counts towards the next level and a new
    // level would change what NormalAmount returns.
    const double amount = NormalAmount();
    pay(amount);
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsGoldenAnt());
    if (ABTestAnt::Instance()->ForcedRVOnBonus()) showGotMoney(amount);
}

void UIRewardWindowDataGoldenAnt::OnGetRewarded() {
    const double amount = payRewarded();
    if (ABTestAnt::Instance()->ForcedRVOnBonus()) showGotMoney(amount);
}

// Declining pays nothing here; it only gives the interstitial its chance to show.
void UIRewardWindowDataGoldenAnt_v2::OnGetNormal() {
    bonuses::TryShowInterstitial(ABTestAnt::Instance()->InterstitialsGoldenAnt());
}

void UIRewardWindowDataGoldenAnt_v2::OnGetRewarded() { showGotMoney(payRewarded()); }
