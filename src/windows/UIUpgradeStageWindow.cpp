/*
 * Draws one stage's upgrade state and handles its two actions, buying levels and the prestige
 * reset. SetStageBox must supply a stage first; until then drawing and clicks do nothing. Events
 * about money, bulk choice and video readiness all lead to updateInfo, which works everything out
 * again from the saved game. Both click handlers repeat their own checks, so they do not depend on
 * the buttons having been drawn up to date.
 */
#include "windows/UIUpgradeStageWindow.h"

#include <string>

#include "abtest/ABTestAnt.h"
#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "director/GameDirector.h"
#include "stages/StageManager.h"
#include "ui/UIStars.h"
#include "ui/UIWindowSystem.h"
#include "windows/BulkPurchase.h"

namespace {

Balance* balance() { return GameDirector::Instance() ? GameDirector::Instance()->Balance() : nullptr; }
GameAdsManagerBase* ads() { return GameDirector::Instance() ? GameDirector::Instance()->AdsManager() : nullptr; }
AntsGameInfo& gameInfo() { return GDAnts::Data().GameInfo; }
bool usePrestigeSystem() { return ABTestAnt::Instance()->UsePrestigeSystem_1(); }
// Having no ads manager counts as having no video ready.
bool isRewardReady() { return ads() && ads()->IsRewardReady(); }

// A stage at its top level may be reset while its steps stay below the last one.
bool isPrestigeOffered(int stage) {
    // The step count is compared before the reset adds to it, so the last reset offered brings the
    // stage exactly to the maximum.
    return usePrestigeSystem() &&
           gameInfo().Prestige_getStepOfStage(stage) < Balance::MaxNumberOfStepForPrestigeSystem_1;
}

// Unlike the factory's, a stage's price is looked up by the level the step starts from, so the
// level is passed on unchanged.
BulkPurchase plan(const Balance& b, int stage) {
    return BulkPurchase::Plan(BulkPurchase::Chosen(), b.GetCurrentLevelOfStage(stage), b.GetNumberLevelInStage(),
                              gameInfo().CurrentMoney(),
                              [&b, stage](int level) { return b.GetPriceUpgradeStage(stage, level); });
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

void setIcon(const engine::Ref<engine::Image>& image, int index) {
    auto* manager = GameDirector::Instance() ? GameDirector::Instance()->StageManager() : nullptr;
    if (auto* icon = image.get(); icon && manager) icon->SetSprite(manager->prestige_getIcon(index));
}

}  // namespace

void UIUpgradeStageWindow::SetStageBox(const StageBox& sd) { _stageBox = sd; }

void UIUpgradeStageWindow::Awake() {
    if (auto* button = _buttonUpgrade.get()) Listen(button->OnClick(), [this] { OnClickUpgrade(); });
    if (auto* button = _prestige_resetButton.get()) Listen(button->OnClick(), [this] { OnClickPrestigeReset(); });
    Listen(gameInfo().OnUpdateMoney, [this] { updateInfo(); });
    if (auto* choice = _bulkChoice.get()) Listen(choice->OnChanged, [this] { updateInfo(); });
    if (auto* manager = ads()) manager->AddCallbackEveryLoadStatusOfRewardChanged(*this, [this] { updateInfo(); });
}

void UIUpgradeStageWindow::OnEnable() {
    updateInfo();
    setActive(_psStars, false);
}

void UIUpgradeStageWindow::updateInfo() {
    const Balance* b = balance();
    if (!_stageBox || !b) return;
    const int n = _stageBox->NumberOfStage;
    const int level = b->GetCurrentLevelOfStage(n);
    const int maxLevel = b->GetNumberLevelInStage();
    const int steps = gameInfo().Prestige_getStepOfStage(n);

    if (auto* text = _stageTitle.get())
        text->SetText("Stage " + std::to_string(n + 1) + " : " + _stageBox->StageData.NameSubject);
    // The text names the level to be bought, not the one reached: with a top level of 25, level 24
    // reads "Level 25" and level 25 reads "MAX".
    if (auto* text = _level.get())
        text->SetText("Level " + (level + 1 > maxLevel ? std::string("MAX") : std::to_string(level + 1)));

    // The box icon and the prestige icon exclude each other; the latter needs at least one step,
    // which also keeps steps - 1 from going negative.
    const bool stepIcon = usePrestigeSystem() && steps > 0;
    setActive(_iconOfBox, !stepIcon);
    if (auto* icon = _prestige_iconOnWindow.get()) icon->gameObject().SetActive(stepIcon);
    if (stepIcon) setIcon(_prestige_iconOnWindow, steps - 1);

    // Three cases: levels left to buy, top level with a reset on offer, and top level with nothing
    // more to do.
    if (level < maxLevel) {
        const BulkPurchase purchase = plan(*b, n);
        if (auto* text = _priceUpgrade.get())
            text->SetText("$" + QuillonUtils::Other::SetStringNumberInFormatK(purchase.Price, false, false));
        setActive(_blockOfButton, !purchase.Affordable);
        setActive(_prestige_root, false);
    } else if (isPrestigeOffered(n)) {
        setActive(_prestige_root, true);
        // This is the icon the reset would earn: after 2 steps the window itself carries icon 1
        // and the offer shows icon 2.
        setIcon(_prestige_iconOnRoot, steps);
        setActive(_prestige_blockResetButton, !isRewardReady());
    } else {
        if (auto* text = _priceUpgrade.get()) text->SetText("MAX");
        setActive(_blockOfButton, true);
        setActive(_prestige_root, false);
    }
    for (auto& cell : _cells) {
        if (cell) cell->Show(n);
    }
}

void UIUpgradeStageWindow::OnClickUpgrade() {
    const Balance* b = balance();
    if (!_stageBox || !b) return;
    const int n = _stageBox->NumberOfStage;
    if (!b->IsAvailableStageUpgrade(n)) return;
    auto& info = gameInfo();
    const BulkPurchase purchase = plan(*b, n);
    // The stage may be upgradable while the chosen amount yields no levels; then nothing is
    // charged.
    if (purchase.Levels == 0) return;
    info.SetCurrentMoney(purchase.MoneyAfter);
    // The price covers all the planned levels, so SetNextLevel runs once for each: a plan of 10
    // levels makes 10 calls.
    for (int i = 0; i < purchase.Levels; ++i) info.SetNextLevel(n);
    updateInfo();
    GameDirector::RunVibration();
    ReplayStars(_psStars);
    // The level is read again after the purchase. Under the prestige rules, reaching the top
    // closes the window, so the reset is offered when it is next opened.
    if (usePrestigeSystem() && b->GetCurrentLevelOfStage(n) >= b->GetNumberLevelInStage()) {
        // The director needs no null check here, because the balance obtained above came from it.
        if (auto* windows = GameDirector::Instance()->UIWindowSystem()) windows->RequestToHideCurrentWindow();
    }
}

void UIUpgradeStageWindow::OnClickPrestigeReset() {
    const Balance* b = balance();
    auto* manager = ads();
    if (!_stageBox || !b || !manager) return;
    const int n = _stageBox->NumberOfStage;
    // A reset needs the top level, a ready video and a prestige step still to gain; a click that
    // misses any of them is ignored.
    if (b->GetCurrentLevelOfStage(n) < b->GetNumberLevelInStage() || !manager->IsRewardReady() || !isPrestigeOffered(n))
        return;
    // The video was watched: the reset is owed even when the window is gone by the time it is granted.
    manager->SetCallbackOnceRewarded([self = engine::Ref<UIUpgradeStageWindow>(this), n] {
        auto& info = gameInfo();
        info.SetLevel(n, 0);
        info.Prestige_incStepOfStage(n);
        if (self) self->updateInfo();
        if (auto* sdk = SDKs::Instance()) sdk->Analytics().LogEvent("ad_show_prestige");
    });
    // Started only after the callback is in place, so the reward finds it waiting.
    manager->ShowReward();
}
