#pragma once
// The adapter to the ad-mediation SDK, driven through the publisher bundle's mediation handler. It keeps
// one interstitial and one rewarded video requested once the SDK is up: again 3 seconds after a failure,
// an expiry, or the close of a shown advert. Readiness is false until the SDK reports its initialisation.
#include <string>
#include <vector>

#include "ads/AdsUnit.h"
#include "engine/Event.h"

class WrpMediationAds : public AdsUnit {
public:
    struct InitData : AdsInitData {
        InitData(std::string banner, std::string rewarded, std::string interstitial)
            : IdBanner(std::move(banner)), IdRewarded(std::move(rewarded)), IdInterstitial(std::move(interstitial)) {}
        const std::string IdBanner;
        const std::string IdRewarded;
        const std::string IdInterstitial;
    };

    // A rewarded video has been asked for (raised on the next frame).
    engine::Event<> OnStartLoadingRV;

    bool IsBannerShowing() const override { return _isBannerShowing; }
    void SetBannerShowing(bool showing) override { _isBannerShowing = showing; }
    float HeightOfBanerInPixels() const override { return _heightOfBanerInPixels; }
    void SetHeightOfBanerInPixels(float height) override { _heightOfBanerInPixels = height; }
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialReady() const override;
    bool IsRewardedReady() const override;
    std::type_index typeOfInitData() const override { return typeid(InitData); }
    std::string nameOfAdsUnit() const override { return "WrpMediationAds"; }
    void GDPRConsent() override {}

    bool SdkInitialized() const { return _sdkInitialized; }
    const InitData* Data() const { return _initData.get(); }

protected:
    void resetAllCallbacksExt() override { OnStartLoadingRV.Clear(); }
    void init(const AdsInitData& data) override;
    void showInterstitial() override;
    void showRewarded() override;

private:
    static constexpr double kReloadSeconds = 3;
    void requestInterstitial();
    void requestRewarded();
    void subscribe();
    void failure(const std::string& action, const std::string& id, const std::string& error);
    // A short wait on the dispatcher's object; dropped without a dispatcher.
    void after(double seconds, std::function<void()> action);

    std::unique_ptr<InitData> _initData;
    bool _sdkInitialized = false;
    bool _enableShowRV = true;
    bool _isBannerShowing = false;
    float _heightOfBanerInPixels = 0;
    std::vector<engine::Subscription> _subscriptions;
};
