/*
 * Carries the part of an adapter's life that does not depend on its SDK: one-time initialisation,
 * the single-use reward action, clearing of callbacks, logging and deferral to the main thread.
 * Init checks the data, then subscribes the unit to its own reward event, and only then calls the
 * adapter's init.
 */
#include "ads/AdsUnit.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"

void AdsUnit::Init(const AdsInitData& data) {
    if (_initialized) {
        engine::Log::Info("AdsUnit: it was initialized!");
        return;
    }
    // Compares the exact dynamic type, so data of a class derived from the expected one is refused
    // as well.
    if (std::type_index(typeid(data)) != typeOfInitData()) {
        engine::Log::Info("AdsUnit: Initialization data is not the right type!");
        return;
    }
    _ownReward = OnRewardedVideoReceivedRewardEvent.Listen([this] {
        if (!_onRewardedVideoReceivedRewardDisposableEvent) return;
        // Moved out and cleared before the call, so the action may register a successor without
        // having it wiped afterwards.
        auto action = std::move(_onRewardedVideoReceivedRewardDisposableEvent);
        _onRewardedVideoReceivedRewardDisposableEvent = nullptr;
        action();
    });
    SetBannerShowing(false);
    SetHeightOfBanerInPixels(0);
    init(data);
    _initialized = true;
}

void AdsUnit::ResetAllCallbacks() {
    for (auto* event : {&OnRewardedVideoReceivedRewardEvent, &OnRewardedVideoShownEvent, &OnRewardedVideoClosedEvent,
                        &OnRewardedVideoReadyStatusChangedEvent, &OnInterstitialShownEvent, &OnInterstitialClosedEvent,
                        &OnInterstitialReadyStatusChangedEvent, &OnBannerReadyStatusChangedEvent}) {
        event->Clear();
    }
    _ownReward = {};
    _onRewardedVideoReceivedRewardDisposableEvent = nullptr;
    resetAllCallbacksExt();
}

void AdsUnit::log(const std::string& message) const { engine::Log::Info(nameOfAdsUnit() + ">> " + message); }

void AdsUnit::logError(const std::string& message) const {
    engine::Log::Error("ERROR:" + nameOfAdsUnit() + ">> " + message);
}

void AdsUnit::doInMainThread(std::function<void()> action, double delaySeconds) {
    if (!engine::MainThreadDispatcher::Instance()) {
        engine::Log::Error("MainThreadDispatcher doesn't exist!");
        return;
    }
    // The queue may outlive the unit, so the token is tested when the action runs, not when it is
    // queued.
    std::weak_ptr<bool> alive = _alive;
    engine::MainThreadDispatcher::Enqueue(
        [alive, action = std::move(action)] {
            if (!alive.expired()) action();
        },
        delaySeconds > 0 ? delaySeconds : 0);
}
