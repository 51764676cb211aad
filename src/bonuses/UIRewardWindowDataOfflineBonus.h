#pragma once
// The offline earnings: nothing for the first two minutes away, then a growing share of the next
// level's requirement, the whole of it from two hours on; twice that for a video. The grants pay what
// the buttons last showed, not a fresh computation, so the player gets the amount read.
#include "bonuses/UIRewardWindowData.h"

class UIRewardWindowDataOfflineBonus : public UIRewardWindowData {
public:
    static constexpr double kFreeSeconds = 120;
    static constexpr double kGrowingSeconds = 7080;

    // The amount earned by the time away now.
    static double GetValueOfBonus();

    std::string GetTextForButtonNormal() override;
    std::string GetTextForButtonRewarded() override;
    void OnGetNormal() override;
    void OnGetRewarded() override;
    // Settles the absence: the time away counts from now, so a scene loaded again does not offer it twice.
    void OnAnswered() override;

    double GiftNormal() const { return _giftNormal; }
    double GiftRewarded() const { return _giftRewarded; }

private:
    double _giftNormal = 0;
    double _giftRewarded = 0;
};
