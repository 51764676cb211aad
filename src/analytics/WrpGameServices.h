#pragma once
#include <string>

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
