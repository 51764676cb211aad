#include "bonuses/UIRewardWindowDataOfflineBonus.h"

#include <algorithm>

#include "bonuses/BonusServices.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"

namespace {

std::string money(double amount) { return "+$" + QuillonUtils::Other::SetStringNumberInFormatK(amount, false, false); }

}  // namespace

double UIRewardWindowDataOfflineBonus::GetValueOfBonus() {
    // The progress never reports a negative time away (a clock set back gives 0), so a leave time in
    // the future earns nothing.
    const auto away = static_cast<double>(GDAnts::Data().GameInfo.GetDeltaTimeFromLastLeave());
    const double share = (away - kFreeSeconds) / kGrowingSeconds;
    if (share < 0) return 0;
    return std::min(share, 1.0) * bonuses::Need(bonuses::GameLevel() + 1);
}

std::string UIRewardWindowDataOfflineBonus::GetTextForButtonNormal() {
    _giftNormal = GetValueOfBonus();
    return money(_giftNormal);
}

std::string UIRewardWindowDataOfflineBonus::GetTextForButtonRewarded() {
    _giftRewarded = GetValueOfBonus() * 2;
    return money(_giftRewarded);
}

// Declining the offline earnings never shows an interstitial.
void UIRewardWindowDataOfflineBonus::OnGetNormal() { GDAnts::Data().GameInfo.AddMoney(_giftNormal); }

void UIRewardWindowDataOfflineBonus::OnGetRewarded() {
    GDAnts::Data().GameInfo.AddMoney(_giftRewarded);
    bonuses::LogEvent("bonus_double_offline");
}

void UIRewardWindowDataOfflineBonus::OnAnswered() { GDAnts::Data().GameInfo.FixTimeOfLeave(); }
