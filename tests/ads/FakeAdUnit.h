#pragma once
// A mediation ad unit that a test drives as the SDK would: it answers readiness from two flags, counts
// show requests, and the test raises its events by hand.
#include "ads/WrpMediationAds.h"

namespace tw::test {

class FakeMediation final : public WrpMediationAds {
public:
    bool rewardedReady = true;
    bool interReady = true;
    int rewardedShows = 0;
    int interShows = 0;

    bool IsInterstitialReady() const override { return interReady; }
    bool IsRewardedReady() const override { return rewardedReady; }

    void SetRewardedReady(bool ready) {
        rewardedReady = ready;
        OnRewardedVideoReadyStatusChangedEvent.Invoke();
    }

protected:
    void showInterstitial() override { ++interShows; }
    void showRewarded() override { ++rewardedShows; }
};

}  // namespace tw::test
