/*
 * Sends each advert request to one of two sources, the placeholder panels in test mode or the
 * facade's current ad unit, and reports both through the same registered callbacks. A placeholder
 * reports its close through the panel's OnClosed handler, which leads to CloseTestReward() or
 * CloseTestInter(). A real unit reports through the subscriptions that Initialize() makes, so
 * without that call its adverts can still be requested but no callback here runs. Both paths share
 * the once-actions and the timer since the last advert, which starts counting afresh at each
 * close.
 */
#include "ads/GameAdsManagerBase.h"

#include <string>

#include "ads/SDKs.h"
#include "ads/TestAdsPanel.h"
#include "ads/WrpMediationAds.h"
#include "ads/WrpZandrilCPSquare.h"
#include "engine/Log.h"
#include "engine/Static.h"
#include "engine/Time.h"

namespace {

// A missing root counts as not showing, and so does a panel under an inactive parent.
bool showing(const engine::Ref<engine::GameObject>& root) { return root && root->ActiveInHierarchy(); }

}  // namespace

std::optional<bool>& GameAdsManagerBase::TestModeRequest() {
    static engine::Static<std::optional<bool>> requested(engine::StaticScope::Process, "Ads test mode");
    return *requested;
}

void GameAdsManagerBase::Awake() {
    // Both panels start hidden, because an active one would count as an advert already showing and
    // later requests would be refused.
    connectTestPanels();
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(false);
    if (auto* panel = _rootTestAdsInter.get()) panel->SetActive(false);
}

void GameAdsManagerBase::OnDestroy() {
    // A placeholder still up when the scene goes closes with it, unwatched, so that whoever froze the
    // game for it hears of the close.
    if (showing(_rootTestAdsReward)) CloseTestReward(false);
    if (showing(_rootTestAdsInter)) CloseTestInter();
}

void GameAdsManagerBase::connectTestPanels() {
    // The panel is a separate object that may outlive this component, so its handler holds a Ref
    // and tests it before calling.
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
            // The countdown result is dropped: an interstitial has no reward that could depend on
            // it.
            panel->OnClosed = [self](bool) {
                if (self) self->CloseTestInter();
            };
        }
    }
}

// Runs an action at most once per registration. A later call finds it empty and returns, which
// lets CloseTestInter() call it again after ShowInter() already has.
void GameAdsManagerBase::runOnce(Action& action) {
    if (!action) return;
    Action run = std::move(action);  // cleared first: the action may register the next one
    action = nullptr;
    run();
}

// Looked up anew for each request instead of being stored, so callers must handle null when there
// is no facade.
AdsUnit* GameAdsManagerBase::currentAdUnit() {
    auto* sdk = SDKs::Instance();
    return sdk ? &sdk->AdsManager().Current() : nullptr;
}

bool GameAdsManagerBase::IsRewardReady() const {
    if (_useDebug) return _debug_isReadyAds;
    auto* unit = currentAdUnit();
    return unit && unit->IsRewardedReady();
}

void GameAdsManagerBase::ShowReward() {
    if (!_useDebug) {
        // Neither the timer nor the callbacks are touched here; the unit's shown event does that
        // in connectAdUnit().
        if (auto* unit = currentAdUnit()) unit->TryToShowRewardedAd();
        return;
    }
    // A second request while the placeholder is up is the same video, not another showing.
    if (!_debug_isReadyAds || showing(_rootTestAdsReward)) return;
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(true);
    _timeFromLastShowingOfAdsForThisSession = 0;
    _onEveryShowReward.Invoke();
}

bool GameAdsManagerBase::IsInterReady() const {
    // In test mode the switch alone answers; ShowInter() asks the extra condition itself.
    if (_useDebug) return _debug_isReadyAds;
    auto* unit = currentAdUnit();
    if (!unit) return false;
    if (_adInterstitialShowingCondition && !_adInterstitialShowingCondition()) return false;
    return unit->IsInterstitialReady();
}

void GameAdsManagerBase::ShowInter() {
    if (!_useDebug) {
        if (auto* unit = currentAdUnit(); unit && IsInterReady()) unit->TryToShowInterstitialAd();
        return;
    }
    if (_adInterstitialShowingCondition && !_adInterstitialShowingCondition()) return;
    if (!_debug_isReadyAds || showing(_rootTestAdsInter)) return;
    if (auto* panel = _rootTestAdsInter.get()) panel->SetActive(true);
    _timeFromLastShowingOfAdsForThisSession = 0;
    _onEveryShowInter.Invoke();
    runOnce(_onOnceShowInter);
}

void GameAdsManagerBase::Initialize() {
    if (_connected) return;
    AdsUnit* unit = currentAdUnit();
    if (!unit) {
        engine::Log::Info("GameAdsManagerBase>> no SDKs: no ad unit to connect");
        return;
    }
    // Set only after a unit was found, so a call made before the facade exists can be repeated.
    // Connecting twice would run each every-callback twice per event.
    _connected = true;
    connectAdUnit(*unit);
}

void GameAdsManagerBase::connectAdUnit(AdsUnit& unit) {
    // The order matters: on a shown advert the every-callbacks run before the once-callback. The unit
    // lives in the facade, longer than the scene; the subscriptions go with this component.
    Listen(unit.OnRewardedVideoShownEvent, [this] {
        // Only zeroes the value; resetAdsTimer() restarts the counting when the advert closes.
        _timeFromLastShowingOfAdsForThisSession = 0;
        _onEveryShowReward.Invoke();
    });
    Listen(unit.OnInterstitialShownEvent, [this] {
        _timeFromLastShowingOfAdsForThisSession = 0;
        _onEveryShowInter.Invoke();
    });
    Listen(unit.OnRewardedVideoReceivedRewardEvent, [this] { runOnce(_onOnceRewarded); });
    Listen(unit.OnRewardedVideoReadyStatusChangedEvent, [this] { _onEveryLoadStatusOfRewardChanged.Invoke(); });
    Listen(unit.OnRewardedVideoClosedEvent, [this] {
        // The close callbacks run before the reset, so they still read the timer value from before
        // it.
        _onEveryCloseReward.Invoke();
        resetAdsTimer();
    });
    Listen(unit.OnInterstitialClosedEvent, [this] {
        _onEveryCloseInter.Invoke();
        resetAdsTimer();
    });
    Listen(unit.OnRewardedVideoShownEvent, [this] { runOnce(_onOnceShowReward); });
    Listen(unit.OnInterstitialShownEvent, [this] { runOnce(_onOnceShowInter); });

    // Only this type of unit is watched for the start of a load; with another one the loading time
    // stays 0.
    auto* mediation = dynamic_cast<WrpMediationAds*>(&unit);
    if (!mediation) return;
    _noLoadingPeriodOpen = true;
    Listen(mediation->OnStartLoadingRV, [this] {
        // A request made while one is still loading belongs to the same loading period.
        if (!_noLoadingPeriodOpen) return;
        _timeBtwStartAndEndOfLoadingRV = 0;
        setTimerOfLoadingRV(true);
        _noLoadingPeriodOpen = false;
    });
    Listen(mediation->OnRewardedVideoReadyStatusChangedEvent, [this, mediation] {
        // A change to "not ready" leaves the period open, so a retry adds to the same time.
        // Example: starts at 0 s and 3 s and ready at 8 s give one period of about 8 s, as the
        // second start is ignored.
        if (!mediation->IsRewardedReady()) return;
        setTimerOfLoadingRV(false);
        _noLoadingPeriodOpen = true;
    });
}

void GameAdsManagerBase::TurnDebugReadingAds() {
    _debug_isReadyAds = !_debug_isReadyAds;
    engine::Log::Info(std::string("GameAdsManagerBase>> test adverts ") + (_debug_isReadyAds ? "ready" : "not ready"));
    _onEveryLoadStatusOfRewardChanged.Invoke();
}

void GameAdsManagerBase::CloseTestReward(bool watchedToTheEnd) {
    // Hidden before the callbacks, so that one of them may call ShowReward() again without being
    // refused as a repeat. Callers check that the panel is up; a call while it is hidden would
    // still run the callbacks.
    if (auto* panel = _rootTestAdsReward.get()) panel->SetActive(false);
    _onEveryCloseReward.Invoke();
    if (watchedToTheEnd) runOnce(_onOnceRewarded);
    // With a placeholder the once-show action runs at the close, after the reward.
    runOnce(_onOnceShowReward);
    resetAdsTimer();
}

void GameAdsManagerBase::CloseTestInter() {
    if (auto* panel = _rootTestAdsInter.get()) panel->SetActive(false);
    _onEveryCloseInter.Invoke();
    // Usually empty by now, since ShowInter() ran it; an action registered while the placeholder
    // was up runs here.
    runOnce(_onOnceShowInter);
    resetAdsTimer();
}

void GameAdsManagerBase::resetAdsTimer() {
    _timeFromLastShowingOfAdsForThisSession = 0;
    // The old counter is stopped first, because two running together would count each second
    // twice.
    StopRoutine("toCountAdsTime");
    StartRoutine("toCountAdsTime", toCountAdsTime());
}

void GameAdsManagerBase::setTimerOfLoadingRV(bool run) {
    // Stopping keeps the measured value, so the latest loading time stays readable until the next
    // period zeroes it.
    StopRoutine("toCountLoadingRV");
    if (run) StartRoutine("toCountLoadingRV", toCountLoadingRV());
}

engine::Routine GameAdsManagerBase::toCountAdsTime() {
    for (;;) {
        // Waiting comes first, so the time step of the frame that started the counter is not
        // added.
        co_await engine::NextFrame();
        _timeFromLastShowingOfAdsForThisSession += static_cast<float>(engine::Time::DeltaTime());
    }
}

engine::Routine GameAdsManagerBase::toCountLoadingRV() {
    for (;;) {
        co_await engine::NextFrame();
        _timeBtwStartAndEndOfLoadingRV += static_cast<float>(engine::Time::DeltaTime());
    }
}

void GameAdsManagerBase::ShowPromixSquare() {
    if (_cpSquare) _cpSquare->TryShowSquare();
}

void GameAdsManagerBase::HidePromixSquare() {
    if (_cpSquare) _cpSquare->Hide();
}
