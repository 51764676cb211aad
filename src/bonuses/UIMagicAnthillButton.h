#pragma once
// The magic-anthill offer: a tap opens its reward window, or with the forced A/B switch takes the bonus
// straight away (the video when one is ready, else the normal boost). Which of the two window variants
// it opens is settled once, when the button is made.
#include "bonuses/UITimedBonusButton.h"
#include "ui/WindowId.h"

class UIMagicAnthillButton : public UITimedBonusButton {
public:
    WindowId TargetWindow() const { return _windowId; }

protected:
    void Awake() override;
    void onClick() override;

private:
    WindowId _windowId = WindowId::BonusMagicAnthill;
};
