#pragma once
// What every advertising adapter offers the game: readiness of interstitials and rewarded videos, showing
// them, and the events through which it reports what its SDK did, always raised on the main thread. The
// ads policy is the only game code that talks to it.
#include <string>

#include "engine/Event.h"

class AdsUnit {
public:
    virtual ~AdsUnit() = default;

    engine::Event<> OnRewardedVideoReceivedRewardEvent;
    engine::Event<> OnRewardedVideoShownEvent;
    engine::Event<> OnRewardedVideoClosedEvent;
    engine::Event<> OnRewardedVideoReadyStatusChangedEvent;
    engine::Event<> OnInterstitialShownEvent;
    engine::Event<> OnInterstitialClosedEvent;
    engine::Event<> OnInterstitialReadyStatusChangedEvent;

    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    // Show only what the unit reports ready; anything else is ignored.
    void TryToShowInterstitialAd() {
        if (IsInterstitialReady()) showInterstitial();
    }
    void TryToShowRewardedAd() {
        if (IsRewardedReady()) showRewarded();
    }

    virtual void GDPRConsent() {}
    virtual std::string nameOfAdsUnit() const = 0;

protected:
    virtual void showInterstitial() = 0;
    virtual void showRewarded() = 0;
};

// The unit in place when no adapter exists (a desktop build, a platform without configuration): never
// ready, shows nothing.
class AdsUnitFilling final : public AdsUnit {
public:
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedReady() const override { return false; }
    std::string nameOfAdsUnit() const override { return "AdsUnitFilling"; }

protected:
    void showInterstitial() override {}
    void showRewarded() override {}
};
