#pragma once
// The bonus kind of a reward window: the texts of its two choices and what each choice grants. It sits
// on the window's root beside the UIRewardWindow that drives it.
#include <string>

#include "engine/Component.h"

class UIRewardWindowData : public engine::Component {
public:
    // The text of both normal buttons, and of the rewarded-video button. A bonus may keep what it
    // computed for the texts and grant exactly that.
    virtual std::string GetTextForButtonNormal() = 0;
    virtual std::string GetTextForButtonRewarded() = 0;
    virtual void OnGetNormal() = 0;
    // Called only once a rewarded video has earned its reward.
    virtual void OnGetRewarded() = 0;
    // The player has chosen one of the two, before its grant: a video closed early still answers the
    // offer. Most bonuses keep nothing about their offer.
    virtual void OnAnswered() {}
};
