#pragma once
// What every bonus asks of the rest of the game: the ads policy, the window system, the level
// requirement, analytics and the interstitial that may follow a declined bonus. Each is absent in a
// scene that lacks it (a test building a few objects), and the callers then skip that step.
#include <string>

#include "ui/WindowId.h"

class FactoryManager;
class GameAdsManagerBase;
class TimeScaleManager;
class UIWindowSystem;

namespace bonuses {

GameAdsManagerBase* Ads();
UIWindowSystem* Windows();
TimeScaleManager* TimeScale();
// The factory manager, which holds the money boost.
FactoryManager* FactoryMoney();
bool IsRewardReady();

// The money the given game level requires; 0 without a balance.
double Need(int gameLevel);
// The current game level.
int GameLevel();

// Sent only while the SDK facade exists; the reward itself never depends on it.
void LogEvent(const std::string& name);

// The interstitial after a declined bonus: its A/B switch, then the saved game's gate, then a ready
// advert, in that order.
void TryShowInterstitial(bool switchOn);

// The tap on a bonus: its window, or with the forced A/B switch its grant without the window (the video
// when one is ready, else the normal reward).
void OpenOrTakeBonus(WindowId id);

}  // namespace bonuses
