/*
 * Looks up the director's services afresh at each call and hands back null, false or 0 when the
 * director or the service is absent. The steps built on these lookups test the result and do
 * nothing without it. A tap on a bonus ends in a window request or, under the forced switch, in a
 * direct call on the reward window's component.
 */
#include "bonuses/BonusServices.h"

#include "abtest/ABTestAnt.h"
#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "balance/Balance.h"
#include "balance/TimeScaleManager.h"
#include "bonuses/UIRewardWindow.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "factory/FactoryManager.h"
#include "ui/UIWindowSystem.h"

namespace bonuses {

GameAdsManagerBase* Ads() {
    auto* director = GameDirector::Instance();
    return director ? director->AdsManager() : nullptr;
}

UIWindowSystem* Windows() {
    auto* director = GameDirector::Instance();
    return director ? director->UIWindowSystem() : nullptr;
}

TimeScaleManager* TimeScale() {
    auto* director = GameDirector::Instance();
    return director ? director->TimeScaleManager() : nullptr;
}

FactoryManager* FactoryMoney() {
    auto* director = GameDirector::Instance();
    return director ? director->FactoryManager() : nullptr;
}

bool IsRewardReady() {
    auto* ads = Ads();
    return ads && ads->IsRewardReady();
}

double Need(int gameLevel) {
    auto* director = GameDirector::Instance();
    auto* balance = director ? director->Balance() : nullptr;
    return balance ? balance->GetLevelNeedMoney(gameLevel) : 0;
}

int GameLevel() { return GDAnts::Data().GameInfo.CurrentGameLevel(); }

void LogEvent(const std::string& name) {
    if (auto* sdk = SDKs::Instance()) sdk->Analytics().LogEvent(name);
}

void TryShowInterstitial(bool switchOn) {
    if (!switchOn || !GDAnts::Data().IsEnableToShowInterstitial()) return;
    auto* ads = Ads();
    if (ads && ads->IsInterReady()) ads->ShowInter();
}

void OpenOrTakeBonus(WindowId id) {
    auto* windows = Windows();
    if (!windows) return;
    if (!ABTestAnt::Instance()->ForcedRVOnBonus()) {
        windows->RequestToShowWindow(id);
        return;
    }
    // The grant still runs through the window's own click handlers, called on the component at its
    // root without requesting the window. An id with no data, no root or no UIRewardWindow there
    // makes the tap do nothing.
    const WindowData* data = windows->GetWindowData(id);
    auto* root = data ? data->Root.get() : nullptr;
    auto* window = root ? root->GetComponent<UIRewardWindow>() : nullptr;
    if (!window) return;
    if (IsRewardReady()) {
        window->OnClickRewarded();
    } else {
        window->OnClickNormal();
    }
}

}  // namespace bonuses
