#pragma once
// The mediation SDK of a desktop build: it behaves as the phone SDK does for the game. Loads take a
// while and sometimes find no advert (the fill rate); answers come from the service worker's thread
// through the main-thread dispatcher; a shown advert is a full-screen test card, a banner a strip at the
// screen's foot. Its draws come from the random source it is given (the game's seeded one), taken on
// the main thread when a request is made, so a seeded run asks the same questions in the same order.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "platform/MediationSdk.h"

namespace platform {

struct SimulatedMediationSettings {
    double fillRate = 0.9;      // share of loads that find an advert, 0..1
    double loadSecondsMin = 1;  // game seconds a load takes, drawn between the two
    double loadSecondsMax = 4;
    double expireSeconds = 3600;  // a loaded advert expires after this long unused; 0: never
    double rewardedSeconds = 8;   // the length of a rewarded video
    double interstitialSeconds = 4;
    float bannerHeight = 50;  // pixels on the 800 x 600 reference screen
};

class SimulatedMediationSdk : public MediationSdk {
public:
    SimulatedMediationSdk();
    ~SimulatedMediationSdk() override;

    // Settings and random source for the simulated SDK of this process (the deployment settings and the
    // game's random source set them at start). A draw is uniform in [0, 1].
    static void Configure(const SimulatedMediationSettings& settings);
    static const SimulatedMediationSettings& Settings();
    static void SetRandomSource(std::function<float()> draw);

    void InitializeSdk(const std::string& adUnitId) override;
    bool IsSdkInitialized() const override { return _initialized; }
    void GrantConsent() override;
    bool HasConsent() const override { return _consent; }
    void RequestInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId) override;
    void ShowRewardedVideo(const std::string& adUnitId) override;
    bool HasRewardedVideo(const std::string& adUnitId) const override { return _rewardedReady.count(adUnitId) > 0; }
    void RequestBanner(const std::string& adUnitId, MediationBannerPosition position) override;
    void ShowBanner(const std::string& adUnitId, bool shown) override;
    void DestroyBanner(const std::string& adUnitId) override;

private:
    enum class Format { Interstitial, Rewarded, Banner };
    // Runs `what` on the main thread after `delaySeconds` of game time, handed over by the worker
    // thread in the frame the delay chose; dropped when this SDK is gone by then.
    void answer(std::function<void(SimulatedMediationSdk&)> what, double delaySeconds = 0);
    void load(Format format, const std::string& adUnitId);
    void loaded(Format format, const std::string& adUnitId, bool filled, const std::string& network);
    void expire(Format format, const std::string& adUnitId, unsigned loadNumber);
    void removeBanner(const std::string& adUnitId);

    std::shared_ptr<SimulatedMediationSdk*> _self;
    bool _initialized = false;
    bool _consent = false;
    std::set<std::string> _loading[3];
    std::map<std::string, std::string> _interstitialReady;  // ad unit -> the network that filled it
    std::map<std::string, std::string> _rewardedReady;
    std::map<std::string, unsigned> _loadNumber;
    std::map<std::string, engine::Ref<engine::GameObject>> _banners;
    bool _showing = false;
};

}  // namespace platform
