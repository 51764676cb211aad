#pragma once
// The magic anthill: a production boost for three minutes, x1.7 at once or x2.4 for a video; the
// buttons name the factors the production then runs at. The new-popup variant boosts only for the video.
#include "bonuses/UIRewardWindowData.h"

class UIRewardWindowDataMagicAnthill : public UIRewardWindowData {
public:
    // "x1.7": a game speed factor as the offers write it.
    static std::string FactorText(float factor);

    std::string GetTextForButtonNormal() override;
    std::string GetTextForButtonRewarded() override;
    void OnGetNormal() override;
    void OnGetRewarded() override;
};

class UIRewardWindowDataMagicAnthill_v2 : public UIRewardWindowData {
public:
    std::string GetTextForButtonNormal() override { return "No thanks"; }
    std::string GetTextForButtonRewarded() override { return "Activate"; }
    void OnGetNormal() override;
    void OnGetRewarded() override;
};
