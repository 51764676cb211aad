/*
 * Shows and carries out factory upgrades. Display and purchase both go through plan, which
 * combines the bulk choice, the current level, the level limit and the money. A click plans afresh
 * instead of relying on what was last drawn, so money or a choice that changed in between is taken
 * into account.
 */
#include "windows/UIUpgradeFactoryWindow.h"

#include <string>

#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "director/GameDirector.h"
#include "ui/UIStars.h"
#include "windows/BulkPurchase.h"

namespace {

Balance* balance() { return GameDirector::Instance() ? GameDirector::Instance()->Balance() : nullptr; }

BulkPurchase plan(const Balance& b) {
    // The factory's prices are looked up by the level being bought, hence the plus one: a step
    // starting from level 4 asks for the price of level 5.
    return BulkPurchase::Plan(BulkPurchase::Chosen(), b.GetLevelOfFactory(), b.GetNumberOfLevelsForFactory(),
                              GDAnts::Data().GameInfo.CurrentMoney(),
                              [&b](int level) { return b.GetPriceUpgradeOfFactory(level + 1); });
}

}  // namespace

void UIUpgradeFactoryWindow::Awake() {
    if (auto* button = _buttonUpgrade.get()) Listen(button->OnClick(), [this] { OnClickUpgrade(); });
    // The window wakes on its first showing; from then on it follows the money.
    Listen(GDAnts::Data().GameInfo.OnUpdateMoney, [this] { updateWindow(); });
    if (auto* choice = _bulkChoice.get()) Listen(choice->OnChanged, [this] { updateWindow(); });
}

void UIUpgradeFactoryWindow::OnEnable() {
    updateWindow();
    // Keeps the stars of an earlier purchase from showing when the window is opened again.
    if (auto* stars = _psStars.get()) stars->SetActive(false);
}

void UIUpgradeFactoryWindow::updateWindow() {
    const Balance* b = balance();
    if (!b) return;
    const int level = b->GetLevelOfFactory();
    const BulkPurchase purchase = plan(*b);
    if (auto* text = _level.get()) text->SetText("Level " + std::to_string(level + 1));
    if (auto* text = _priceUpgrade.get())
        text->SetText("$" + QuillonUtils::Other::SetStringNumberInFormatK(purchase.Price, false, false));
    // Starts out blocked, so at the last level the button stays covered while MAX replaces the
    // price written above.
    bool blocked = true;
    if (level < b->GetNumberOfLevelsForFactory()) {
        blocked = !purchase.Affordable;
    } else if (auto* text = _priceUpgrade.get()) {
        text->SetText("MAX");
    }
    if (auto* blocker = _blockButtonUpgrade.get()) blocker->SetActive(blocked);
    for (auto& cell : _cells) {
        if (cell) cell->UpdateInfo();
    }
}

void UIUpgradeFactoryWindow::OnClickUpgrade() {
    const Balance* b = balance();
    if (!b) return;
    auto& info = GDAnts::Data().GameInfo;
    const BulkPurchase purchase = plan(*b);
    // A plan of no levels means there is nothing to buy, and neither money nor level is touched.
    if (purchase.Levels == 0) return;
    info.SetCurrentMoney(purchase.MoneyAfter);
    info.SetCurrentFactoryLevel(b->GetLevelOfFactory() + purchase.Levels);
    // A redraw set off by the money change would still have seen the old level, so the window is
    // drawn again once both values are set.
    updateWindow();
    GameDirector::RunVibration();
    ReplayStars(_psStars);
}
