/*
 * Requests the clear-factory window on a tap, then ends the offer.
 */
#include "bonuses/UIClearFactoryButton.h"

#include "bonuses/BonusServices.h"
#include "ui/UIWindowSystem.h"

void UIClearFactoryButton::onClick() {
    if (auto* windows = bonuses::Windows()) windows->RequestToShowWindow(WindowId::BonusClearFactory);
    stopAndHide();
}
