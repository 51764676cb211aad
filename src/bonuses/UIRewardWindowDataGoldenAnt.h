#pragma once
// The golden ant's reward: a fifth of the next level's requirement at once, two fifths for a video
// (a requirement of exactly 0 counts as 100, and neither pays under 10). Both go through AddMoney, so
// they count towards the next level. When the bonus skips its window (forced path) the got-money
// window tells the player what was paid.
//
// The new-popup variant pays only for the video and always confirms it with the got-money window.
#include "bonuses/UIRewardWindowData.h"

class UIRewardWindowDataGoldenAnt : public UIRewardWindowData {
public:
    static constexpr double kMinimum = 10;

    std::string GetTextForButtonNormal() override;
    std::string GetTextForButtonRewarded() override;
    void OnGetNormal() override;
    void OnGetRewarded() override;

    static double getMoneyNeed();
    static double NormalAmount();
    static double RewardedAmount();
};

class UIRewardWindowDataGoldenAnt_v2 : public UIRewardWindowData {
public:
    std::string GetTextForButtonNormal() override { return "No thanks"; }
    std::string GetTextForButtonRewarded() override { return "Activate"; }
    void OnGetNormal() override;
    void OnGetRewarded() override;
};
