#pragma once
// Reports milestones of rewarded videos once per installation: the 1st and 3rd to install tracking, the
// 20th and 30th to attribution. The count is kept in the saved game; past 30 the component has nothing
// more to say and removes itself (only itself: its object may carry other components).
#include "engine/Component.h"

class AdsEventsForInstallTracking : public engine::Component {
public:
    static AdsEventsForInstallTracking* Instance();
    static constexpr int kLastMilestone = 30;

    void OnShowRewardedAds();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void initialize();
    bool _initialized = false;
};
