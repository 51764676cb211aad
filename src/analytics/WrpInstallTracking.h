#pragma once
// Install tracking. The desktop build's tracking service is the analytics sink ("install-tracking");
// it tracks the player, so nothing reaches it before consent.
#include <string>

#include "analytics/SDKUnit.h"

class WrpInstallTracking : public SDKUnit {
public:
    explicit WrpInstallTracking(std::string apiKey) : _apiKey(std::move(apiKey)) {}
    void GDPRConsent() override;
    void LogEvent(const std::string& name);
    void OnApplicationPause(bool /*paused*/) {}
    void init() {}
    void checkGDPR() {}
    bool Consented() const { return _gdprConsented; }

private:
    std::string _apiKey;
    bool _gdprConsented = false;
};
