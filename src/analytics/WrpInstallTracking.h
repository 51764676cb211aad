#pragma once
// Install tracking. Pausing needs nothing from it.
class WrpInstallTracking {
public:
    void OnApplicationPause(bool /*paused*/) {}
};
