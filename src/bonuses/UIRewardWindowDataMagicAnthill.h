#pragma once
// The magic anthill: a production boost for three minutes, x1.7 at once or x2.4 for a video (the
// buttons say x2 and x4). The new-popup variant boosts only for the video.
#include "bonuses/UIRewardWindowData.h"

class UIRewardWindowDataMagicAnthill : public UIRewardWindowData {
public:
    std::string GetTextForButtonNormal() override { return "Speed x2"; }
    std::string GetTextForButtonRewarded() override { return "Speed x4"; }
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
