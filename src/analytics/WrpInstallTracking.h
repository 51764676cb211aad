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

// Crash reporting: a placeholder as well.
class WrpCrashReporting : public SDKUnit {
public:
    void tryToInit() { _initialized = true; }
    void GDPRConsent() override {}
    void log(const std::string& /*message*/) {}

private:
    bool _initialized = false;
};

// The two platforms' game-services clients; nothing in the game calls them.
class WrpGameServicesIOS {
public:
    void LogIn() {}
    bool IsLoggedIn() const { return false; }
    void ShowAllLeaderboards() {}
    void ShowLeaderboard(const std::string& /*id*/) {}
    void SubmitLeaderboard(long long /*score*/, const std::string& /*id*/) {}
    void ShowAchievements() {}
    void UnlockAchievement(const std::string& /*id*/) {}
};

class WrpGameServicesAndroid : public WrpGameServicesIOS {
public:
    void LogOut() {}
};
