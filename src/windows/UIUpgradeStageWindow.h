#pragma once
// A stage's upgrade window: the stage's title and level, the price of the next level and what it
// changes (the price is that of the levels the player's bulk choice buys, one by default), the purchase, and, with the prestige rules on, the reset of a stage at its top level to
// level 0 for one more prestige step, paid by a rewarded video. It refreshes each time it is shown,
// after a purchase or reset, whenever the money changes and whenever a rewarded video becomes ready
// or stops being ready (both followed from the window's first showing on).
// A purchase never takes the money below zero: one the money does not cover, or one past the top
// level, does nothing, whatever the blocker over the button shows.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stages/StageBox.h"
#include "ui/WindowDataReceivers.h"
#include "windows/UIBulkChoice.h"
#include "windows/UICellUpdrageStage.h"

class UIUpgradeStageWindow : public UIStageBoxWindow {
public:
    // Scene wiring.
    std::vector<engine::Ref<UICellUpdrageStage>> _cells;
    engine::Ref<engine::Text> _stageTitle;
    engine::Ref<engine::Text> _level;
    engine::Ref<engine::Text> _priceUpgrade;
    engine::Ref<engine::Button> _buttonUpgrade;
    engine::Ref<engine::GameObject> _blockOfButton;
    engine::Ref<engine::GameObject> _psStars;
    engine::Ref<engine::GameObject> _prestige_root;
    engine::Ref<engine::Image> _prestige_iconOnRoot;
    engine::Ref<engine::Image> _prestige_iconOnWindow;
    engine::Ref<engine::GameObject> _iconOfBox;
    engine::Ref<engine::Button> _prestige_resetButton;
    engine::Ref<engine::GameObject> _prestige_blockResetButton;
    engine::Ref<UIBulkChoice> _bulkChoice;

    // The stage to show; the window keeps its own copy.
    void SetStageBox(const StageBox& sd) override;
    const std::optional<StageBox>& GetStageBox() const { return _stageBox; }

    // What clicks on the two buttons do.
    void OnClickUpgrade();
    void OnClickPrestigeReset();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void updateInfo();

    std::optional<StageBox> _stageBox;
};
