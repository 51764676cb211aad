#pragma once
// The advertising handler on the mediation SDK: it starts the SDK with the first ad unit it is given,
// keeps its own lists of the units that are loaded and not yet used, forwards the player's consent to
// the SDK, and relays the SDK's events to the optional callback objects. A unit is ready from its loaded
// event until it is shown through, dismissed, clicked, expired, failed to play, closed or left.
#include <list>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "plexa/AdsHandler.h"

namespace Plexa {

class MediationBannerObject {
public:
    MediationBannerObject(std::string unit, BannerPosition at) : adUnit(std::move(unit)), position(at) {}
    const std::string adUnit;
    const BannerPosition position;
    bool isReady = false;
};

class MediationAdsHandler : public AdsHandler {
public:
    std::vector<std::string> InterstitialsUnits;
    std::vector<std::string> InterstitialsReadyUnits;
    std::vector<std::string> BannersUnits;
    std::list<MediationBannerObject> BannersReadyUnits;  // in request order
    std::vector<std::string> RVsUnits;
    std::vector<std::string> RVsReadyUnits;
    bool hasConsent = false;
    std::string networkCiOSID, networkCAndroidID, networkDID, networkEID, networkFAndroidID, networkFIOSID;

    void InitializeAds(const Units& inter, const Units& banner, const Units& rv, IAdsModule* callbacks) override;
    void GrantGDPR(bool status) override;
    void ShowInterstitial(const std::string& interUnit) override;
    void RequestInterstitial(const std::string& interUnit) override;
    void ShowRewardedVideo(const std::string& rvUnit) override;
    void RequestRewardedVideo(const std::string& rvUnit) override;
    void ShowBanner(const std::string& bannerUnit, BannerPosition position) override;
    void DestroyBanner(const std::string& bannerUnit, BannerPosition position) override;
    void RequestBanner(const std::string& bannerUnit, BannerPosition position) override;
    bool InterAdUnitReady(const std::string& unit) const override;
    bool RVAdUnitReady(const std::string& unit) const override;
    bool BannerAdUnitReady(const std::string& unit) const override;
    bool IsPlacementReady(const std::string& placement, AdType type) const;

    void SetNetworkCID(const std::string& idIos, const std::string& idAndroid);
    void SetNetworkDAppID(const std::string& id) { networkDID = id; }
    void SetNetworkFID(const std::string& androidId, const std::string& iosId);
    void SetNetworkEID(const std::string& id) { networkEID = id; }

    // The SDK has reported its initialisation.
    bool SdkInitialized() const { return _sdkInitialized; }

private:
    void InitializeMediationSDK(const std::string& unit);
    void subscribe();
    MediationBannerObject* banner(const std::string& unit);
    const MediationBannerObject* banner(const std::string& unit) const;

    bool _sdkInitialized = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Plexa
