#include "ads/GameAdsManagerBase.h"

#include "ads/TestAdsPanel.h"
#include "engine/Time.h"

void GameAdsManagerBase::Awake() {
    connectTestPanels();
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(false);
    if (auto* panel = _rootTestAdsInter.get()) panel->SetActive(false);
}

void GameAdsManagerBase::OnDestroy() {
    // A placeholder still up when the scene goes closes with it, unwatched, so that whoever froze the
    // game for it hears of the close.
    if (auto* root = _rootTestAdsReward.get(); root && root->ActiveInHierarchy()) CloseTestReward(false);
    if (auto* root = _rootTestAdsInter.get(); root && root->ActiveInHierarchy()) CloseTestInter();
}

void GameAdsManagerBase::connectTestPanels() {
    const engine::Ref<GameAdsManagerBase> self(this);
    if (auto* root = _rootTestAdsReward.get()) {
        if (auto* panel = root->GetComponent<TestAdsPanel>()) {
            panel->OnClosed = [self](bool completed) {
                if (self) self->CloseTestReward(completed);
            };
        }
    }
    if (auto* root = _rootTestAdsInter.get()) {
        if (auto* panel = root->GetComponent<TestAdsPanel>()) {
            panel->OnClosed = [self](bool) {
                if (self) self->CloseTestInter();
            };
        }
    }
}

void GameAdsManagerBase::runOnce(Action& action) {
    if (!action) return;
    Action run = std::move(action);  // cleared first: the action may register the next one
    action = nullptr;
    run();
}

bool GameAdsManagerBase::IsRewardReady() const { return _useDebug && _debug_isReadyAds; }

void GameAdsManagerBase::ShowReward() {
    if (!_useDebug || !_debug_isReadyAds) return;
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(true);
    _timeFromLastShowingOfAdsForThisSession = 0;
    _onEveryShowReward.Invoke();
}

bool GameAdsManagerBase::IsInterReady() const { return _useDebug && _debug_isReadyAds; }

void GameAdsManagerBase::ShowInter() {
    if (!_useDebug) return;
    if (_adInterstitialShowingCondition && !_adInterstitialShowingCondition()) return;
    if (auto* panel = _rootTestAdsInter.get()) panel->SetActive(true);
    _timeFromLastShowingOfAdsForThisSession = 0;
    _onEveryShowInter.Invoke();
    runOnce(_onOnceShowInter);
}

void GameAdsManagerBase::Initialize() {
    // Real ad units connect here once the facade has them; the placeholder panels need no connection.
}

void GameAdsManagerBase::TurnDebugReadingAds() {
    _debug_isReadyAds = !_debug_isReadyAds;
    _onEveryLoadStatusOfRewardChanged.Invoke();
}

void GameAdsManagerBase::CloseTestReward(bool watchedToTheEnd) {
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(false);
    _onEveryCloseReward.Invoke();
    if (watchedToTheEnd) runOnce(_onOnceRewarded);
    runOnce(_onOnceShowReward);
    resetAdsTimer();
}

void GameAdsManagerBase::CloseTestInter() {
    if (auto* panel = _rootTestAdsInter.get()) panel->SetActive(false);
    _onEveryCloseInter.Invoke();
    runOnce(_onOnceShowInter);
    resetAdsTimer();
}

void GameAdsManagerBase::resetAdsTimer() {
    _timeFromLastShowingOfAdsForThisSession = 0;
    StopRoutine("toCountAdsTime");
    StartRoutine("toCountAdsTime", toCountAdsTime());
}

engine::Routine GameAdsManagerBase::toCountAdsTime() {
    for (;;) {
        co_await engine::NextFrame();
        _timeFromLastShowingOfAdsForThisSession += static_cast<float>(engine::Time::DeltaTime());
    }
}
