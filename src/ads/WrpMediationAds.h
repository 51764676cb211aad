#pragma once
// The mediation adapter as the ads policy sees it: an ad unit that also says when it has asked its SDK
// for a rewarded video, so that the policy can time how long a video takes to load. The adapter's own
// work (driving the publisher bundle's mediation handler) is written with the bundle.
#include "ads/AdsUnit.h"
#include "engine/Event.h"

class WrpMediationAds : public AdsUnit {
public:
    engine::Event<> OnStartLoadingRV;

    std::string nameOfAdsUnit() const override { return "WrpMediationAds"; }
};
