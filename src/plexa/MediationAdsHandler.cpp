/*
 * Stands between the game's ad callbacks and the mediation SDK. InitializeAds stores the units,
 * subscribes to the SDK's events and starts it with a single unit. From then on the events keep
 * the lists of ready ads up to date and are passed on to whichever callbacks are set. The request
 * methods skip ads that are already loaded, and the show methods refuse those that are not.
 * Interstitials and rewarded videos are tracked by unit name, banners by an object with a position
 * and a ready flag.
 */
#include "plexa/MediationAdsHandler.h"

#include <algorithm>

#include "platform/MediationSdk.h"
#include "plexa/PlexaLogs.h"

namespace Plexa {
namespace {

platform::MediationSdk& sdk() { return platform::MediationSdk::Instance(); }

platform::MediationBannerPosition ConvertBannerToSDKPosition(BannerPosition position) {
    using P = platform::MediationBannerPosition;
    switch (position) {
        case BannerPosition::TOP: return P::TopCenter;
        case BannerPosition::TOPLEFT: return P::TopLeft;
        case BannerPosition::TOPRIGHT: return P::TopRight;
        case BannerPosition::CENTER: return P::Centered;
        case BannerPosition::BOTTOM: return P::BottomCenter;
        case BannerPosition::BOTTOMLEFT: return P::BottomLeft;
        case BannerPosition::BOTTOMRIGHT: return P::BottomRight;
    }
    // A position without a case above ends up at the top left.
    return P::TopLeft;
}

bool contains(const std::vector<std::string>& list, const std::string& unit) {
    return std::find(list.begin(), list.end(), unit) != list.end();
}

// A second loaded event for the same unit leaves the list unchanged.
void addOnce(std::vector<std::string>& list, const std::string& unit) {
    if (!contains(list, unit)) list.push_back(unit);
}

// Does nothing when the unit is not listed, so several events in the life of one ad may each
// remove it.
void remove(std::vector<std::string>& list, const std::string& unit) {
    list.erase(std::remove(list.begin(), list.end(), unit), list.end());
}

}  // namespace

void MediationAdsHandler::InitializeAds(const Units& inter, const Units& bannerUnits, const Units& rv,
                                        IAdsModule* callbacks) {
    // The callback and the units are stored before the SDK starts, because the initialised
    // listener uses the callback.
    adsCallback = callbacks;
    InterstitialsUnits = inter;
    BannersUnits = bannerUnits;
    RVsUnits = rv;
    // The first list that is not empty wins, in the order interstitials, banners, rewarded videos.
    // With no interstitials, banners {"b1"} and videos {"r1"}, the SDK is started with "b1".
    const Units* chosen = !inter.empty() ? &inter : !bannerUnits.empty() ? &bannerUnits : &rv;
    // With all three lists empty, chosen points to the empty rv, so empty() must be tested before
    // front(). On this path nothing is subscribed and the SDK is not started.
    if (chosen->empty() || chosen->front().empty()) {
        PlexaLogs::LogError("Cannot initialize the mediation SDK without any Ad unit");
        return;
    }
    InitializeMediationSDK(chosen->front());
}

void MediationAdsHandler::InitializeMediationSDK(const std::string& unit) {
    // The partner networks' ids are empty in this game; the simulated SDK mediates its own test networks.
    subscribe();
    // The listeners are already in place, so an initialised event raised during this call is not
    // missed.
    sdk().InitializeSdk(unit);
}

void MediationAdsHandler::subscribe() {
    // A second initialisation keeps the existing listeners; adding them again would run every
    // callback twice. The lambdas capture this, so the handler must stay at its address while they
    // are subscribed.
    if (!_subscriptions.empty()) return;
    auto& events = sdk().Events;
    auto& subs = _subscriptions;
    subs.push_back(events.OnSdkInitializedEvent.Listen([this](const std::string&) {
        // Consent given before this point was only stored in hasConsent. It is sent on before
        // AdsModuleInitialized, so ads requested from that callback come after it.
        _sdkInitialized = true;
        // The phone SDK loads its format plug-ins here, interstitials, banners, then rewarded videos.
        if (hasConsent) sdk().GrantConsent();
        if (adsCallback) adsCallback->AdsModuleInitialized();
    }));
    subs.push_back(events.OnInterstitialLoadedEvent.Listen([this](const std::string& unit) {
        // The list is updated before the callback, so a receiver that shows the ad at once finds
        // it ready.
        addOnce(InterstitialsReadyUnits, unit);
        if (interstitialCallbacks) interstitialCallbacks->InterstitialAdLoaded(unit);
    }));
    // The ready list needs no change, since requests go out only for units that are not on it.
    subs.push_back(events.OnInterstitialFailedEvent.Listen([this](const std::string& unit, const std::string&) {
        if (interstitialCallbacks) interstitialCallbacks->InterstitialAdFailedToLoad(unit);
    }));
    subs.push_back(events.OnInterstitialExpiredEvent.Listen(
        [this](const std::string& unit) { remove(InterstitialsReadyUnits, unit); }));
    // The unit stays listed while the ad is on screen; closing or clicking it takes it off.
    subs.push_back(events.OnInterstitialShownEvent.Listen([this](const std::string& unit) {
        if (interstitialCallbacks) interstitialCallbacks->InterstitialShown(unit);
    }));
    subs.push_back(events.OnInterstitialDismissedEvent.Listen([this](const std::string& unit) {
        // Removed before the callback, so that a request made from InterstitialClosed reaches the
        // SDK instead of being skipped as already loaded.
        remove(InterstitialsReadyUnits, unit);
        if (interstitialCallbacks) interstitialCallbacks->InterstitialClosed(unit);
    }));
    subs.push_back(events.OnInterstitialClickedEvent.Listen([this](const std::string& unit) {
        // A click uses the ad up too; the removal at the later dismissal then finds nothing to do.
        remove(InterstitialsReadyUnits, unit);
        if (interstitialCallbacks) interstitialCallbacks->InterstitialClicked(unit);
    }));
    subs.push_back(events.OnRewardedVideoLoadedEvent.Listen([this](const std::string& unit) {
        addOnce(RVsReadyUnits, unit);
        if (rewardedVideoCallbacks) rewardedVideoCallbacks->RewardedVideoLoaded(unit);
    }));
    subs.push_back(events.OnRewardedVideoLoadFailureEvent.Listen([this](const std::string& unit, const std::string&) {
        if (rewardedVideoCallbacks) rewardedVideoCallbacks->RewardedVideoFailedToLoad(unit);
    }));
    // An expired video can no longer be shown: it leaves the ready list, as an expired interstitial does,
    // so the next request loads a fresh one instead of being refused as already loaded.
    subs.push_back(
        events.OnRewardedVideoExpiredEvent.Listen([this](const std::string& unit) { remove(RVsReadyUnits, unit); }));
    subs.push_back(events.OnRewardedVideoShownEvent.Listen([this](const std::string& unit) {
        if (rewardedVideoCallbacks) rewardedVideoCallbacks->RewardedVideoShown(unit);
    }));
    // Ends in the same callback as ShowRewardedVideo without a loaded video, so the receiver
    // handles both failures in one place.
    subs.push_back(events.OnRewardedVideoFailedToPlayEvent.Listen([this](const std::string& unit, const std::string&) {
        remove(RVsReadyUnits, unit);
        if (rewardedVideoCallbacks) rewardedVideoCallbacks->RewardedVideoFailedToShow(unit);
    }));
    // The reward is reported from this event alone. Closing the video does not imply it, and the
    // receiver learns only the unit.
    subs.push_back(
        events.OnRewardedVideoReceivedRewardEvent.Listen([this](const std::string& unit, const std::string&, float) {
            if (rewardedVideoCallbacks) rewardedVideoCallbacks->RewardedVideoRewardUser(unit);
        }));
    subs.push_back(events.OnRewardedVideoClosedEvent.Listen([this](const std::string& unit) {
        remove(RVsReadyUnits, unit);
        if (rewardedVideoCallbacks) rewardedVideoCallbacks->RewardedVideoClosed(unit);
    }));
    // Leaving the application during a video is reported as a click.
    subs.push_back(events.OnRewardedVideoLeavingApplicationEvent.Listen([this](const std::string& unit) {
        remove(RVsReadyUnits, unit);
        if (rewardedVideoCallbacks) rewardedVideoCallbacks->RewardedVideoClicked(unit);
    }));
    subs.push_back(events.OnAdLoadedEvent.Listen([this](const std::string& unit, float) {
        auto* object = banner(unit);
        // A banner that is no longer recorded, as after DestroyBanner, is ignored even if its load
        // finishes late.
        if (!bannerCallbacks || !object) return;
        object->isReady = true;
        bannerCallbacks->BannerLoaded(object->adUnit, object->position);
    }));
    subs.push_back(events.OnAdFailedEvent.Listen([this](const std::string& unit, const std::string&) {
        auto* object = banner(unit);
        if (!bannerCallbacks || !object) return;
        // Clearing the flag lets the next RequestBanner go through to the SDK again.
        object->isReady = false;
        bannerCallbacks->BannerFailedToLoad(object->adUnit, object->position);
    }));
    // Clicks and collapses leave the ready flag alone, so the banner can still be shown
    // afterwards.
    subs.push_back(events.OnAdClickedEvent.Listen([this](const std::string& unit) {
        auto* object = banner(unit);
        if (bannerCallbacks && object) bannerCallbacks->BannerClicked(object->adUnit, object->position);
    }));
    subs.push_back(events.OnAdCollapsedEvent.Listen([this](const std::string& unit) {
        auto* object = banner(unit);
        if (bannerCallbacks && object) bannerCallbacks->BannerCollapsed(object->adUnit, object->position);
    }));
}

void MediationAdsHandler::GrantGDPR(bool status) {
    // Remembered for the initialised listener when the SDK is not up yet. A false status is only
    // stored; nothing is sent to the SDK for it.
    hasConsent = status;
    // Consent that comes after the SDK is up still reaches it: the SDK takes it at initialisation only.
    if (status && _sdkInitialized) sdk().GrantConsent();
}

// For a unit that is already loaded this does nothing, and no loaded callback follows, so callers
// should check InterAdUnitReady rather than wait for one.
void MediationAdsHandler::RequestInterstitial(const std::string& interUnit) {
    if (!contains(InterstitialsReadyUnits, interUnit)) sdk().RequestInterstitial(interUnit);
}

// When the unit is not ready, the failure callback runs inside this call, before it returns.
void MediationAdsHandler::ShowInterstitial(const std::string& interUnit) {
    if (contains(InterstitialsReadyUnits, interUnit)) {
        sdk().ShowInterstitial(interUnit);
    } else if (interstitialCallbacks) {
        interstitialCallbacks->InterstitialAdFailedToShow(interUnit);
    }
}

// The same rule as for interstitials: a loaded video is kept and not requested again.
void MediationAdsHandler::RequestRewardedVideo(const std::string& rvUnit) {
    if (!contains(RVsReadyUnits, rvUnit)) sdk().RequestRewardedVideo(rvUnit);
}

void MediationAdsHandler::ShowRewardedVideo(const std::string& rvUnit) {
    if (contains(RVsReadyUnits, rvUnit)) {
        sdk().ShowRewardedVideo(rvUnit);
    } else if (rewardedVideoCallbacks) {
        rewardedVideoCallbacks->RewardedVideoFailedToShow(rvUnit);
    }
}

void MediationAdsHandler::RequestBanner(const std::string& bannerUnit, BannerPosition position) {
    if (auto* object = banner(bannerUnit)) {
        // A loaded banner is left as it is. One that is known but not ready, still loading or
        // failed, keeps its entry and is requested again.
        if (object->isReady) return;
    } else {
        // Recorded before the request, because the load events look the banner up here and ignore
        // it when it is missing.
        BannersReadyUnits.emplace_back(bannerUnit, position);
    }
    sdk().RequestBanner(bannerUnit, ConvertBannerToSDKPosition(position));
}

// The result is reported at once from the ready flag, without waiting for an SDK event. The
// position only goes back to the callbacks; the SDK was given its position in RequestBanner.
void MediationAdsHandler::ShowBanner(const std::string& bannerUnit, BannerPosition position) {
    auto* object = banner(bannerUnit);
    const bool ready = object && object->isReady;
    if (ready) sdk().ShowBanner(bannerUnit, true);
    if (!bannerCallbacks) return;
    if (ready) {
        bannerCallbacks->BannerDisplayed(bannerUnit, position);
    } else {
        bannerCallbacks->BannerFailedToDisplay(bannerUnit, position);
    }
}

void MediationAdsHandler::DestroyBanner(const std::string& bannerUnit, BannerPosition /*position*/) {
    // The SDK is told even when no entry is recorded here.
    sdk().DestroyBanner(bannerUnit);
    auto it = std::find_if(BannersReadyUnits.begin(), BannersReadyUnits.end(), [&bannerUnit](const auto& object) {
        return object.adUnit.find(bannerUnit) != std::string::npos;
    });
    // Erasing the end iterator is undefined, hence the test. With the entry its ready flag goes
    // too, so a later RequestBanner starts afresh.
    if (it != BannersReadyUnits.end()) BannersReadyUnits.erase(it);
}

bool MediationAdsHandler::IsPlacementReady(const std::string& placement, AdType type) const {
    switch (type) {
        case AdType::INTERSTITIAL: return contains(InterstitialsReadyUnits, placement);
        case AdType::REWARDEDVIDEO: return contains(RVsReadyUnits, placement);
        // Banners are not in the name lists; BannerAdUnitReady answers for them from the object's
        // flag.
        case AdType::BANNER: return false;
    }
    return false;
}

bool MediationAdsHandler::InterAdUnitReady(const std::string& unit) const {
    return IsPlacementReady(unit, AdType::INTERSTITIAL);
}
bool MediationAdsHandler::RVAdUnitReady(const std::string& unit) const {
    return IsPlacementReady(unit, AdType::REWARDEDVIDEO);
}
bool MediationAdsHandler::BannerAdUnitReady(const std::string& unit) const {
    const auto* object = banner(unit);
    return object && object->isReady;
}

// The iOS id comes first here but second in SetNetworkFID. Both are strings, so a swapped pair
// would compile without a warning.
void MediationAdsHandler::SetNetworkCID(const std::string& idIos, const std::string& idAndroid) {
    networkCiOSID = idIos;
    networkCAndroidID = idAndroid;
}

void MediationAdsHandler::SetNetworkFID(const std::string& androidId, const std::string& iosId) {
    networkFAndroidID = androidId;
    networkFIOSID = iosId;
}

// Gives null when nothing matches. The pointer leads into BannersReadyUnits, so do not keep it
// across RequestBanner or DestroyBanner, which add and erase entries.
MediationBannerObject* MediationAdsHandler::banner(const std::string& unit) {
    auto it = std::find_if(BannersReadyUnits.begin(), BannersReadyUnits.end(),
                           [&unit](const auto& object) { return object.adUnit.find(unit) != std::string::npos; });
    return it == BannersReadyUnits.end() ? nullptr : &*it;
}

const MediationBannerObject* MediationAdsHandler::banner(const std::string& unit) const {
    // The cast only reuses the search above, which changes nothing, and the result is const again
    // for the caller.
    return const_cast<MediationAdsHandler*>(this)->banner(unit);
}

}  // namespace Plexa
