#pragma once
// The factory's upgrade window: the next level, the price of the levels the player's bulk choice buys
// (one by default) and what the next one changes, and the purchase.
// It refreshes each time it is shown, after a purchase and, from its first showing on, whenever the
// money changes. A purchase never takes the money below zero: one the money does not cover, or one
// past the last level, does nothing, whatever the blocker over the button shows.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "windows/UIBulkChoice.h"
#include "windows/UICellUpdrageFactory.h"

class UIUpgradeFactoryWindow : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::Text> _level;
    engine::Ref<engine::Text> _priceUpgrade;
    engine::Ref<engine::Button> _buttonUpgrade;
    engine::Ref<engine::GameObject> _blockButtonUpgrade;  // laid over the button: catches the tap while shown
    std::vector<engine::Ref<UICellUpdrageFactory>> _cells;
    engine::Ref<engine::GameObject> _psStars;  // replayed after a purchase
    engine::Ref<UIBulkChoice> _bulkChoice;

    // What a click on the upgrade button does.
    void OnClickUpgrade();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void updateWindow();
};
