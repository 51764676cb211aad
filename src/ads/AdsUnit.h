#pragma once
// What every advertising adapter offers the game: readiness of interstitials and rewarded videos, showing
// them, banners, consent, and the events through which it reports what its SDK did, always raised on the
// main thread. The ads policy is the only game code that talks to it; the interface's bounds follow its
// banner.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "analytics/SDKUnit.h"
#include "engine/Event.h"

// The configuration an adapter is initialised with; each adapter accepts exactly one kind.
struct AdsInitData {
    virtual ~AdsInitData() = default;
};

class AdsUnit : public SDKUnit {
public:
    AdsUnit() : _alive(std::make_shared<bool>(true)) {}
    ~AdsUnit() override = default;

    engine::Event<> OnRewardedVideoReceivedRewardEvent;
    engine::Event<> OnRewardedVideoShownEvent;
    engine::Event<> OnRewardedVideoClosedEvent;
    engine::Event<> OnRewardedVideoReadyStatusChangedEvent;
    engine::Event<> OnInterstitialShownEvent;
    engine::Event<> OnInterstitialClosedEvent;
    engine::Event<> OnInterstitialReadyStatusChangedEvent;
    engine::Event<> OnBannerReadyStatusChangedEvent;

    // Once; a second call, or data of another kind than the adapter takes, is logged and ignored.
    void Init(const AdsInitData& data);
    bool IsInitialized() const { return _initialized; }
    // Show only what the unit reports ready; anything else is ignored.
    void TryToShowInterstitialAd() {
        if (IsInterstitialReady()) showInterstitial();
    }
    void TryToShowRewardedAd() {
        if (IsRewardedReady()) showRewarded();
    }
    // Runs once on the next reward, then is cleared.
    void SetRewardedVideoReceivedRewardDisposableEvent(std::function<void()> action) {
        _onRewardedVideoReceivedRewardDisposableEvent = std::move(action);
    }
    // Drops every subscriber of every event, the adapter's own included.
    void ResetAllCallbacks();

    virtual bool IsBannerShowing() const = 0;
    virtual void SetBannerShowing(bool showing) = 0;
    virtual float HeightOfBanerInPixels() const = 0;
    virtual void SetHeightOfBanerInPixels(float height) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual std::type_index typeOfInitData() const = 0;
    virtual std::string nameOfAdsUnit() const = 0;

protected:
    virtual void resetAllCallbacksExt() = 0;
    virtual void init(const AdsInitData& data) = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewarded() = 0;

    void log(const std::string& message) const;
    void logError(const std::string& message) const;
    // On the main thread, through the dispatcher, after `delaySeconds` of game time; dropped when the
    // unit is gone by then, and (logged) when there is no dispatcher.
    void doInMainThread(std::function<void()> action, double delaySeconds = 0);
    // Expires with the unit: work deferred past its life checks it.
    std::weak_ptr<bool> aliveToken() const { return _alive; }

private:
    std::function<void()> _onRewardedVideoReceivedRewardDisposableEvent;
    bool _initialized = false;
    engine::Subscription _ownReward;
    std::shared_ptr<bool> _alive;
};

// A unit with no network behind it: never ready, no banner, shows nothing.
class AdsUnitNeverReady : public AdsUnit {
public:
    bool IsBannerShowing() const override { return false; }
    void SetBannerShowing(bool) override {}
    float HeightOfBanerInPixels() const override { return 0; }
    void SetHeightOfBanerInPixels(float) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedReady() const override { return false; }

protected:
    void resetAllCallbacksExt() override {}
    void showInterstitial() override {}
    void showRewarded() override {}
};

// The unit in place when no adapter exists (a desktop build, a platform without configuration).
class AdsUnitFilling final : public AdsUnitNeverReady {
public:
    std::type_index typeOfInitData() const override { return typeid(AdsInitData); }
    std::string nameOfAdsUnit() const override { return "AdsUnitFilling"; }
    void GDPRConsent() override {}

protected:
    void init(const AdsInitData&) override {}
};
