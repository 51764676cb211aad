#pragma once
// The social network's app events. Pausing needs nothing from it.
class WrpSocialAnalytics {
public:
    void OnApplicationPause(bool /*paused*/) {}
};
