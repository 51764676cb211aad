#pragma once
// The level-up reward: a quarter of the next level's requirement at once, half of it for a video. It
// goes to the current money only, so it does not count towards the next level. The window is
// requested right after the level was raised, so the amounts follow the level after the new one.
#include "bonuses/UIRewardWindowData.h"

class UIRewardWindowDataLevelUp : public UIRewardWindowData {
public:
    static constexpr double kMinimum = 10;

    std::string GetTextForButtonNormal() override;
    std::string GetTextForButtonRewarded() override;
    void OnGetNormal() override;
    void OnGetRewarded() override;

    static double NormalAmount();
    static double RewardedAmount();

protected:
    void OnEnable() override;
};
