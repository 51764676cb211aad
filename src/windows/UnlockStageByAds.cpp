/*
 * Offers to open the next stage in return for watched videos. updateInfo decides what is visible
 * from the saved game and the video's readiness, and runs at the start, on data or readiness
 * changes and after each reward. Watching leads through the ads manager's callback to onRewarded,
 * which counts the video and opens the stage once enough have been seen.
 */
#include "windows/UnlockStageByAds.h"

#include <string>

#include "ads/GameAdsManagerBase.h"
#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "stages/Stage.h"

namespace {

GameAdsManagerBase* ads() { return GameDirector::Instance() ? GameDirector::Instance()->AdsManager() : nullptr; }

}  // namespace

bool UnlockStageByAds::IsOffered(int stage, int lastOpenedStage, int levelForOpenStage, int gameLevel) {
    // With stage 2 the last one opened, only stage 3 can qualify. The difference may be negative:
    // a required level of 5 at game level 7 gives -2, still within the limit when kLevelsAhead is
    // zero or more.
    return stage == lastOpenedStage + 1 && levelForOpenStage - gameLevel <= kLevelsAhead;
}

void UnlockStageByAds::Start() {
    Listen(GDAnts::Data().GameInfo.OnUpdateData, [this] { updateInfo(); });
    if (auto* manager = ads()) manager->AddCallbackEveryLoadStatusOfRewardChanged(*this, [this] { updateInfo(); });
    if (auto* button = _button.get()) Listen(button->OnClick(), [this] { OnClickWatch(); });
    // The listeners report only later changes, so the first state has to be drawn here.
    updateInfo();
}

void UnlockStageByAds::updateInfo() {
    const Stage* stage = _stage.get();
    const Balance* balance = GameDirector::Instance() ? GameDirector::Instance()->Balance() : nullptr;
    if (!stage || !balance) return;
    const auto& info = GDAnts::Data().GameInfo;
    const int n = stage->StageBox().NumberOfStage;
    // An opened stage switches off the whole object; one merely not on offer yet hides just the
    // root and can return on a later update.
    if (info.IsOpenedStage(n)) {
        gameObject().SetActive(false);
        return;
    }
    const bool offered =
        IsOffered(n, info.GetLastOpenedStage(), balance->GetLevelForOpenStage(n), info.CurrentGameLevel());
    if (auto* root = _root.get()) root->SetActive(offered);
    if (!offered) return;
    if (auto* text = _adsCounterText.get()) text->SetText(std::to_string(_adsCount) + "/" + std::to_string(_needAds));
    const bool ready = ads() && ads()->IsRewardReady();
    if (auto* block = _block.get()) block->SetActive(!ready);
    if (auto* button = _button.get()) button->SetInteractable(ready);
}

void UnlockStageByAds::OnClickWatch() {
    auto* manager = ads();
    if (!manager) return;
    // The component may be gone when the reward arrives; the reference then tests false and the
    // reward is not counted.
    manager->SetCallbackOnceRewarded([self = engine::Ref<UnlockStageByAds>(this)] {
        if (self) self->onRewarded();
    });
    manager->ShowReward();
}

void UnlockStageByAds::onRewarded() {
    ++_adsCount;
    auto& info = GDAnts::Data().GameInfo;
    const Stage* stage = _stage.get();
    // The stage may have opened by game level while the video ran; then the next stage is not this one.
    const bool stillNext = stage && stage->StageBox().NumberOfStage == info.GetLastOpenedStage() + 1;
    // OpenNextStage takes no stage number, so it must run only while this stage is the next one.
    // If two videos are needed, the first leaves the counter at 1/2 and the second opens the
    // stage.
    if (_adsCount >= _needAds && stillNext) info.OpenNextStage();
    updateInfo();
}
