#include "windows/UIUpgradeFactoryWindow.h"

#include <string>

#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "director/GameDirector.h"
#include "ui/UIStars.h"

namespace {

Balance* balance() { return GameDirector::Instance() ? GameDirector::Instance()->Balance() : nullptr; }

}  // namespace

void UIUpgradeFactoryWindow::Awake() {
    if (auto* button = _buttonUpgrade.get()) Listen(button->OnClick(), [this] { OnClickUpgrade(); });
    // The window wakes on its first showing; from then on it follows the money.
    Listen(GDAnts::Data().GameInfo.OnUpdateMoney, [this] { updateWindow(); });
}

void UIUpgradeFactoryWindow::OnEnable() {
    updateWindow();
    if (auto* stars = _psStars.get()) stars->SetActive(false);
}

void UIUpgradeFactoryWindow::updateWindow() {
    const Balance* b = balance();
    if (!b) return;
    const int level = b->GetLevelOfFactory();
    const double price = b->GetPriceUpgradeOfFactory(level + 1);
    if (auto* text = _level.get()) text->SetText("Level " + std::to_string(level + 1));
    if (auto* text = _priceUpgrade.get())
        text->SetText("$" + QuillonUtils::Other::SetStringNumberInFormatK(price, false, false));
    bool blocked = true;
    if (level < b->GetNumberOfLevelsForFactory()) {
        blocked = GDAnts::Data().GameInfo.CurrentMoney() < price;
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
    const int level = b->GetLevelOfFactory();
    const double price = b->GetPriceUpgradeOfFactory(level + 1);
    if (level >= b->GetNumberOfLevelsForFactory() || price > info.CurrentMoney()) return;
    info.SetCurrentMoney(info.CurrentMoney() - price);
    info.SetCurrentFactoryLevel(level + 1);
    updateWindow();
    GameDirector::RunVibration();
    ReplayStars(_psStars);
}
