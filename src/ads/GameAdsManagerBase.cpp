#include "ads/GameAdsManagerBase.h"

#include "engine/Time.h"

void GameAdsManagerBase::Awake() {
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(false);
    if (auto* panel = _rootTestAdsInter.get()) panel->SetActive(false);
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

void GameAdsManagerBase::CloseTestReward() {
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(false);
    _onEveryCloseReward.Invoke();
    runOnce(_onOnceRewarded);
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
