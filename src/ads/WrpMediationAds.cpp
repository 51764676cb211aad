/*
 * Turns calls on the ads unit into calls on the bundle's mediation handler, and the SDK's events
 * back into the unit's own events and banner state. init() stores the ids and subscribes before it
 * starts the SDK; the SDK's initialised event then sets the flag that readiness depends on and
 * makes the first requests. From there the listeners keep the cycle going, as they schedule the
 * next request when an advert fails, expires or closes. The handler is looked up at each use, and
 * the call is skipped when there is none.
 */
#include "ads/WrpMediationAds.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "platform/MediationSdk.h"
#include "plexa/PlexaManager.h"

namespace {

// Null when there is no Plexa manager, so the result has to be checked before use.
Plexa::AdsHandler* handler() {
    auto* plexa = Plexa::PlexaManager::Instance();
    return plexa ? plexa->adsManager() : nullptr;
}

// Both parameters are taken by value because the coroutine outlives the call that starts it:
// references could dangle after the first suspension.
engine::Routine wait(double seconds, std::function<void()> action) {
    if (seconds > 0) {
        co_await engine::WaitForSeconds(seconds);
    } else {
        // A delay of zero or less still waits for one frame, so the action does not run inside the
        // call that scheduled it.
        co_await engine::NextFrame();
    }
    action();
}

}  // namespace

void WrpMediationAds::init(const AdsInitData& data) {
    log("init mediation");
    _isBannerShowing = false;
    _heightOfBanerInPixels = 0;
    // The cast is not checked: the argument must be of the type that typeOfInitData() names. The
    // ids are copied, so they stay valid after the caller's object is gone.
    _initData = std::make_unique<InitData>(static_cast<const InitData&>(data));
    // Listening starts before InitializeAds(), so that an event raised during that call is not
    // missed.
    subscribe();
    if (auto* ads = handler()) {
        // The handler takes the ids in the order interstitial, banner, rewarded, which differs
        // from the order in InitData's constructor.
        ads->InitializeAds({_initData->IdInterstitial}, {_initData->IdBanner}, {_initData->IdRewarded}, nullptr);
    } else {
        logError("no publisher bundle to drive");
    }
}

// The routine runs on the dispatcher and can outlive this unit, so it holds only a weak token and
// skips the action once that has expired. The actions passed in capture this and depend on that
// check.
void WrpMediationAds::after(double seconds, std::function<void()> action) {
    auto* dispatcher = engine::MainThreadDispatcher::Instance();
    if (!dispatcher) {
        engine::Log::Error("MainThreadDispatcher doesn't exist!");
        return;
    }
    std::weak_ptr<bool> alive = aliveToken();
    dispatcher->StartRoutine(wait(seconds, [alive, action = std::move(action)] {
        if (!alive.expired()) action();
    }));
}

bool WrpMediationAds::IsInterstitialReady() const {
    auto* ads = handler();
    return _sdkInitialized && ads && _initData && ads->InterAdUnitReady(_initData->IdInterstitial);
}

// Asks the SDK directly, whereas the interstitial check goes through the bundle's handler.
bool WrpMediationAds::IsRewardedReady() const {
    return _sdkInitialized && _initData && platform::MediationSdk::Instance().HasRewardedVideo(_initData->IdRewarded);
}

void WrpMediationAds::showInterstitial() {
    if (auto* ads = handler()) ads->ShowInterstitial(_initData->IdInterstitial);
}

// The flag swallows a repeated call for 0.2 seconds, such as a double tap: a call at 0 s shows the
// video, one at 0.1 s returns at once, and one at 0.3 s is let through again.
void WrpMediationAds::showRewarded() {
    if (!_enableShowRV) return;
    _enableShowRV = false;
    after(0.2, [this] { _enableShowRV = true; });
    if (auto* ads = handler()) ads->ShowRewardedVideo(_initData->IdRewarded);
}

void WrpMediationAds::requestInterstitial() {
    if (auto* ads = handler(); ads && _initData) ads->RequestInterstitial(_initData->IdInterstitial);
}

void WrpMediationAds::requestRewarded() {
    if (auto* ads = handler(); ads && _initData) ads->RequestRewardedVideo(_initData->IdRewarded);
    // The count is tested first so that no routine is started when nobody listens.
    if (OnStartLoadingRV.Count() > 0) after(0, [this] { OnStartLoadingRV.Invoke(); });
}

// Before the SDK is up the call repeats itself every 2 seconds, so a caller can ask for the banner
// early and need not wait for initialisation.
void WrpMediationAds::ShowBanner() {
    if (!_initData) return;
    if (!_sdkInitialized) {
        after(2, [this] { ShowBanner(); });
        return;
    }
    // The banner state is left alone here: OnAdLoadedEvent sets it once the banner has loaded and
    // its height is known.
    if (auto* ads = handler()) ads->RequestBanner(_initData->IdBanner, Plexa::BannerPosition::BOTTOM);
}

void WrpMediationAds::HideBanner() {
    if (!_initData) return;
    if (auto* ads = handler()) ads->DestroyBanner(_initData->IdBanner, Plexa::BannerPosition::BOTTOM);
    // The SDK says nothing of a destroyed banner: the interface gets its room back now.
    if (_isBannerShowing) {
        // Both fields are cleared before the event is raised, so a listener that reads them finds
        // no banner and a height of 0. Hiding when no banner shows raises nothing.
        _isBannerShowing = false;
        _heightOfBanerInPixels = 0;
        OnBannerReadyStatusChangedEvent.Invoke();
    }
}

// The colon is left out when there is no error text: "load banner", "X" and "timeout" give "Failed
// to load banner ad unit X: timeout", and an empty error ends the line after X.
void WrpMediationAds::failure(const std::string& action, const std::string& id, const std::string& error) {
    log("Failed to " + action + " ad unit " + id + (error.empty() ? "" : ": " + error));
}

// The subscriptions are stored in the unit because the listeners capture this. The ad unit id that
// an event brings is used only for the log.
void WrpMediationAds::subscribe() {
    auto& events = platform::MediationSdk::Instance().Events;
    auto& subs = _subscriptions;
    // The reload helpers are copied into the listeners that use them, since those listeners are
    // called after this method has returned.
    auto reloadInterstitial = [this] { doInMainThread([this] { requestInterstitial(); }, kReloadSeconds); };
    auto reloadRewarded = [this] { doInMainThread([this] { requestRewarded(); }, kReloadSeconds); };
    subs.push_back(events.OnSdkInitializedEvent.Listen([this](const std::string& id) {
        log("OnSdkInitializedEvent: " + id);
        _sdkInitialized = true;
        // The short delay moves the first requests out of the SDK's own callback, so they are made
        // after it has returned.
        after(0.01, [this] {
            requestRewarded();
            requestInterstitial();
        });
    }));
    subs.push_back(events.OnConsentStatusChangedEvent.Listen([this](int before, int now, bool personal) {
        log("OnConsetStatusChangedEvent: old=" + std::to_string(before) + " new=" + std::to_string(now) +
            " personalInfoOk=" + (personal ? "True" : "False"));
    }));
    subs.push_back(
        events.OnConsentDialogLoadedEvent.Listen([this] { log("OnConsentDialogLoadedEvent: dialog loaded"); }));
    subs.push_back(events.OnConsentDialogFailedEvent.Listen(
        [this](const std::string& error) { log("OnConsentDialogFailedEvent: " + error); }));
    subs.push_back(events.OnConsentDialogShownEvent.Listen([this] { log("OnConsentDialogShownEvent: dialog shown"); }));
    subs.push_back(events.OnAdLoadedEvent.Listen([this](const std::string& id, float height) {
        // std::to_string writes six decimals, so 50 arrives as "50.000000", is cut to "50." and
        // then to "50". The point stops the cut, which keeps the zero of 50; 50.5 ends as "50.5".
        std::string text = std::to_string(height);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        log("OnAdLoadedEvent: " + id + " height: " + text);
        // The state is stored before the event is raised, so that listeners can lay out the
        // interface with the new height.
        _isBannerShowing = true;
        _heightOfBanerInPixels = height;
        OnBannerReadyStatusChangedEvent.Invoke();
    }));
    subs.push_back(events.OnAdFailedEvent.Listen([this](const std::string& id, const std::string& error) {
        failure("load banner", id, error);
        // Unlike the interstitial and the rewarded video, a banner that failed to load is not
        // requested again from here.
        _isBannerShowing = false;
        _heightOfBanerInPixels = 0;
        OnBannerReadyStatusChangedEvent.Invoke();
    }));
    subs.push_back(events.OnAdClickedEvent.Listen([this](const std::string& id) { log("OnAdClickedEvent: " + id); }));
    subs.push_back(events.OnAdExpandedEvent.Listen([this](const std::string& id) { log("OnAdExpandedEvent: " + id); }));
    subs.push_back(
        events.OnAdCollapsedEvent.Listen([this](const std::string& id) { log("OnAdCollapsedEvent: " + id); }));
    // No event is raised for a loaded interstitial; its readiness is read through
    // IsInterstitialReady().
    subs.push_back(events.OnInterstitialLoadedEvent.Listen(
        [this](const std::string& id) { log("OnInterstitialLoadedEvent: " + id); }));
    subs.push_back(events.OnInterstitialFailedEvent.Listen(
        [this, reloadInterstitial](const std::string& id, const std::string& error) {
            failure("load interstitial", id, error);
            reloadInterstitial();
        }));
    subs.push_back(events.OnInterstitialShownEvent.Listen([this](const std::string& id) {
        log("OnInterstitialShownEvent: " + id);
        OnInterstitialShownEvent.Invoke();
    }));
    subs.push_back(events.OnInterstitialClickedEvent.Listen(
        [this](const std::string& id) { log("OnInterstitialClickedEvent: " + id); }));
    // The next one is asked for once this one is gone: while it shows, the handler still counts it as
    // loaded and would refuse the request.
    subs.push_back(events.OnInterstitialDismissedEvent.Listen([this, reloadInterstitial](const std::string& id) {
        log("OnInterstitialDismissedEvent: " + id);
        OnInterstitialClosedEvent.Invoke();
        reloadInterstitial();
    }));
    subs.push_back(events.OnInterstitialExpiredEvent.Listen([this, reloadInterstitial](const std::string& id) {
        log("OnInterstitialExpiredEvent: " + id);
        reloadInterstitial();
    }));
    subs.push_back(events.OnRewardedVideoLoadedEvent.Listen([this](const std::string& id) {
        log("OnRewardedVideoLoadedEvent: " + id);
        // The event carries no value, so a listener has to call IsRewardedReady() to learn the new
        // state.
        OnRewardedVideoReadyStatusChangedEvent.Invoke();
    }));
    subs.push_back(events.OnRewardedVideoLoadFailureEvent.Listen(
        [this, reloadRewarded](const std::string& id, const std::string& error) {
            failure("load rewarded video", id, error);
            OnRewardedVideoReadyStatusChangedEvent.Invoke();
            reloadRewarded();
        }));
    subs.push_back(events.OnRewardedVideoExpiredEvent.Listen([this, reloadRewarded](const std::string& id) {
        log("OnRewardedVideoExpiredEvent: " + id);
        OnRewardedVideoReadyStatusChangedEvent.Invoke();
        reloadRewarded();
    }));
    subs.push_back(events.OnRewardedVideoShownEvent.Listen([this](const std::string& id) {
        log("OnRewardedVideoShownEvent: " + id);
        OnRewardedVideoShownEvent.Invoke();
    }));
    subs.push_back(events.OnRewardedVideoClickedEvent.Listen(
        [this](const std::string& id) { log("OnRewardedVideoClickedEvent: " + id); }));
    subs.push_back(events.OnRewardedVideoFailedToPlayEvent.Listen(
        [this, reloadRewarded](const std::string& id, const std::string& error) {
            failure("play rewarded video", id, error);
            OnRewardedVideoReadyStatusChangedEvent.Invoke();
            reloadRewarded();
        }));
    subs.push_back(events.OnRewardedVideoReceivedRewardEvent.Listen(
        [this](const std::string& id, const std::string& currency, float amount) {
            // The cast cuts off the fraction, so an amount of 1.9 is logged as 1.
            log("OnRewardedVideoReceivedRewardEvent for ad unit id " + id + " currency:" + currency +
                " amount:" + std::to_string(static_cast<int>(amount)));
            // Currency and amount go no further than the log: listeners learn only that a reward
            // was earned.
            OnRewardedVideoReceivedRewardEvent.Invoke();
            OnRewardedVideoReadyStatusChangedEvent.Invoke();
        }));
    subs.push_back(events.OnRewardedVideoClosedEvent.Listen([this, reloadRewarded](const std::string& id) {
        log("OnRewardedVideoClosedEvent: " + id);
        OnRewardedVideoClosedEvent.Invoke();
        OnRewardedVideoReadyStatusChangedEvent.Invoke();
        // The next video is requested on the close and not on the reward, so a video closed
        // without a reward is replaced too.
        reloadRewarded();
    }));
    subs.push_back(events.OnRewardedVideoLeavingApplicationEvent.Listen(
        [this](const std::string& id) { log("OnRewardedVideoLeavingApplicationEvent: " + id); }));
}
