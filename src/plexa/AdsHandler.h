/*
 * Declares the contract between a game and an advertising implementation: the game drives
 * AdsHandler by ad-unit id, and results come back through separate listener interfaces, one for
 * initialisation and one for each kind of advert.
 */
#pragma once
// The bundle's advertising handler as its owner sees it: initialise with ad units, request and show
// interstitials, rewarded videos and banners, ask what is ready, and optional callback objects for what
// the SDK reports. Ad units are the mediation SDK's ad-unit ids.
#include <string>
#include <vector>

namespace Plexa {

// The values are written out, so reordering the names does not change the numbers.
enum class BannerPosition {
    TOP = 0,
    TOPLEFT = 1,
    TOPRIGHT = 2,
    CENTER = 3,
    BOTTOM = 4,
    BOTTOMLEFT = 5,
    BOTTOMRIGHT = 6
};
enum class AdType { INTERSTITIAL = 0, REWARDEDVIDEO = 1, BANNER = 2 };

// Every method is pure virtual here and in the listeners below, so a listener must define them
// all, even those it leaves empty.
class IAdsModule {
public:
    virtual ~IAdsModule() = default;
    virtual void AdsModuleInitialized() = 0;
    virtual void AdsModuleFailedToInitialize(const std::string& error) = 0;
};

class IInterstitialModule {
public:
    virtual ~IInterstitialModule() = default;
    virtual void InterstitialAdLoaded(const std::string& unit) = 0;
    virtual void InterstitialAdFailedToLoad(const std::string& unit) = 0;
    virtual void InterstitialShown(const std::string& unit) = 0;
    virtual void InterstitialAdFailedToShow(const std::string& unit) = 0;
    virtual void InterstitialClosed(const std::string& unit) = 0;
    virtual void InterstitialClicked(const std::string& unit) = 0;
};

// Reward and close are separate calls, so a listener should grant the reward in
// RewardedVideoRewardUser and not take a close as proof of it.
class IRewardedVideoModule {
public:
    virtual ~IRewardedVideoModule() = default;
    virtual void RewardedVideoLoaded(const std::string& unit) = 0;
    virtual void RewardedVideoFailedToLoad(const std::string& unit) = 0;
    virtual void RewardedVideoShown(const std::string& unit) = 0;
    virtual void RewardedVideoFailedToShow(const std::string& unit) = 0;
    virtual void RewardedVideoRewardUser(const std::string& unit) = 0;
    virtual void RewardedVideoClosed(const std::string& unit) = 0;
    virtual void RewardedVideoClicked(const std::string& unit) = 0;
};

// Unlike the other listeners, each call also carries the position.
class IBannerModule {
public:
    virtual ~IBannerModule() = default;
    virtual void BannerLoaded(const std::string& unit, BannerPosition position) = 0;
    virtual void BannerFailedToLoad(const std::string& unit, BannerPosition position) = 0;
    virtual void BannerDisplayed(const std::string& unit, BannerPosition position) = 0;
    virtual void BannerFailedToDisplay(const std::string& unit, BannerPosition position) = 0;
    virtual void BannerClicked(const std::string& unit, BannerPosition position) = 0;
    virtual void BannerAdClosed(const std::string& unit, BannerPosition position) = 0;
    virtual void BannerCollapsed(const std::string& unit, BannerPosition position) = 0;
};

class AdsHandler {
public:
    using Units = std::vector<std::string>;
    virtual ~AdsHandler() = default;

    // All four start as null and are optional, so an implementation must check them before
    // calling. They are plain pointers that this class does not delete: whoever sets one must keep
    // the listener alive or reset the pointer first.
    IInterstitialModule* interstitialCallbacks = nullptr;
    IRewardedVideoModule* rewardedVideoCallbacks = nullptr;
    IBannerModule* bannerCallbacks = nullptr;
    IAdsModule* adsCallback = nullptr;

    // The lists share one type, so swapping them compiles without complaint. The order is
    // interstitial, banner, rewarded, which differs from AdType. Nothing in this class copies
    // callbacks into adsCallback; that is left to the implementation.
    virtual void InitializeAds(const Units& inter, const Units& banner, const Units& rv, IAdsModule* callbacks) = 0;
    virtual void GrantGDPR(bool status) = 0;
    virtual void ShowInterstitial(const std::string& interUnit) = 0;
    virtual void RequestInterstitial(const std::string& interUnit) = 0;
    virtual void ShowRewardedVideo(const std::string& rvUnit) = 0;
    virtual void RequestRewardedVideo(const std::string& rvUnit) = 0;
    virtual void ShowBanner(const std::string& bannerUnit, BannerPosition position) = 0;
    virtual void DestroyBanner(const std::string& bannerUnit, BannerPosition position) = 0;
    virtual void RequestBanner(const std::string& bannerUnit, BannerPosition position) = 0;
    // The three readiness queries are const, so asking is not meant to start a load; that is what
    // the Request methods are for.
    virtual bool InterAdUnitReady(const std::string& unit) const = 0;
    virtual bool RVAdUnitReady(const std::string& unit) const = 0;
    virtual bool BannerAdUnitReady(const std::string& unit) const = 0;
};

}  // namespace Plexa
