#pragma once
// The ad-mediation SDK as a phone build would have it: initialised with one ad unit, it loads and shows
// interstitials, rewarded videos and banners per ad-unit id, takes the user's consent for its partner
// networks, and reports what happened through its events, always raised on the main thread. Both the
// publisher bundle's handler and the game's adapter listen to them.
//
// Instance() is the installed SDK; until one is installed it is the simulated one.
#include <memory>
#include <string>

#include "engine/Event.h"

namespace platform {

enum class MediationBannerPosition { TopCenter, TopLeft, TopRight, Centered, BottomCenter, BottomLeft, BottomRight };

struct MediationSdkEvents {
    using Id = const std::string&;
    engine::Event<Id> OnSdkInitializedEvent;
    engine::Event<int, int, bool> OnConsentStatusChangedEvent;  // old, new, personal data allowed
    engine::Event<> OnConsentDialogLoadedEvent;
    engine::Event<Id> OnConsentDialogFailedEvent;
    engine::Event<> OnConsentDialogShownEvent;
    engine::Event<Id, float> OnAdLoadedEvent;  // banner, its height in pixels
    engine::Event<Id, Id> OnAdFailedEvent;
    engine::Event<Id> OnAdClickedEvent;
    engine::Event<Id> OnAdExpandedEvent;
    engine::Event<Id> OnAdCollapsedEvent;
    engine::Event<Id> OnInterstitialLoadedEvent;
    engine::Event<Id, Id> OnInterstitialFailedEvent;
    engine::Event<Id> OnInterstitialShownEvent;
    engine::Event<Id> OnInterstitialClickedEvent;
    engine::Event<Id> OnInterstitialDismissedEvent;
    engine::Event<Id> OnInterstitialExpiredEvent;
    engine::Event<Id> OnRewardedVideoLoadedEvent;
    engine::Event<Id, Id> OnRewardedVideoLoadFailureEvent;
    engine::Event<Id> OnRewardedVideoExpiredEvent;
    engine::Event<Id> OnRewardedVideoShownEvent;
    engine::Event<Id> OnRewardedVideoClickedEvent;
    engine::Event<Id, Id> OnRewardedVideoFailedToPlayEvent;
    engine::Event<Id, Id, float> OnRewardedVideoReceivedRewardEvent;  // currency, amount
    engine::Event<Id> OnRewardedVideoClosedEvent;
    engine::Event<Id> OnRewardedVideoLeavingApplicationEvent;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    static MediationSdk& Instance();
    // Replaces the SDK (tests); null puts the simulated one back.
    static void Install(std::unique_ptr<MediationSdk> sdk);

    MediationSdkEvents Events;

    virtual void InitializeSdk(const std::string& adUnitId) = 0;
    virtual bool IsSdkInitialized() const = 0;
    virtual void GrantConsent() = 0;
    virtual bool HasConsent() const = 0;
    virtual void RequestInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
    virtual void RequestBanner(const std::string& adUnitId, MediationBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId, bool shown) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
};

}  // namespace platform
