/*
 * Writes the formatted amount into the label, and does nothing when no label is set.
 */
#include "ui/UIGotMoney.h"

#include "core/QuillonOther.h"

void UIGotMoney::setMoney(double money) {
    if (auto* text = _moneyInfoText.get()) {
        text->SetText("Yeah you got\n+$" + QuillonUtils::Other::SetStringNumberInFormatK(money, false, false));
    }
}
