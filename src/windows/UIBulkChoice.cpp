/*
 * Ties each button's position to the BulkAmount of the same number, for taps and for colours
 * alike. The choice itself is kept by BulkPurchase, so this row holds no copy and reads it again
 * whenever it redraws.
 */
#include "windows/UIBulkChoice.h"

#include <cstddef>

#include "engine/GameObject.h"

void UIBulkChoice::Awake() {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (auto* button = _buttons[i].get())
            Listen(button->OnClick(), [this, i] { OnClickAmount(static_cast<BulkAmount>(i)); });
    }
}

// The other window may have changed the choice since this one was last shown.
void UIBulkChoice::OnEnable() { refreshLooks(); }

void UIBulkChoice::OnClickAmount(BulkAmount amount) {
    // Stored before OnChanged is raised, because the windows listening plan their purchase from
    // the stored choice.
    BulkPurchase::Choose(amount);
    refreshLooks();
    OnChanged();
}

void UIBulkChoice::refreshLooks() {
    const auto chosen = static_cast<std::size_t>(BulkPurchase::Chosen());
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        auto* button = _buttons[i].get();
        if (!button) continue;
        if (auto* image = button->gameObject().GetComponent<engine::Image>())
            image->SetColor(i == chosen ? _chosenColor : _otherColor);
    }
}
