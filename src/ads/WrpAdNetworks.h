#pragma once
// Adapters for two single ad networks, kept for a build that uses one directly: they take their
// configuration and never report an advert ready.
#include <string>

#include "ads/AdsUnit.h"
#include "engine/Component.h"

class WrpAdNetworkA : public AdsUnitNeverReady {
public:
    struct InitData : AdsInitData {
        std::string IdApp, Idinterstitial, IdRewarded, IdBanner;
        int BannerPosition = 0;
        int BannerSize = 0;
    };

    std::type_index typeOfInitData() const override { return typeid(InitData); }
    std::string nameOfAdsUnit() const override { return "WrpAdNetworkA"; }
    void GDPRConsent() override;

protected:
    void init(const AdsInitData& data) override { _initData = static_cast<const InitData&>(data); }
    void showRewarded() override;

private:
    InitData _initData;
};

class WrpAdNetworkB : public AdsUnitNeverReady {
public:
    struct InitData : AdsInitData {
        std::string IdApp;
    };

    std::type_index typeOfInitData() const override { return typeid(InitData); }
    std::string nameOfAdsUnit() const override { return "WrpAdNetworkB"; }
    void GDPRConsent() override;
    // An event string of the network's SDK; nothing is done with it.
    void AddEvent(const std::string& /*text*/) {}

protected:
    void init(const AdsInitData& data) override;
};

// The object through which network B's SDK delivers its event strings, by name.
class AdNetworkBListener : public engine::Component {
public:
    void onAdNetworkBEventReceived(const std::string& text);
};
