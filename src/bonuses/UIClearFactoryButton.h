#pragma once
// The clear-factory offer: a tap opens its window. It needs no video, so it has no forced path.
#include "bonuses/UITimedBonusButton.h"

class UIClearFactoryButton : public UITimedBonusButton {
protected:
    void onClick() override;
};
