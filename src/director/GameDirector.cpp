/*
 * Registers the scene's director, prepares the game and ties adverts to the clock, the analytics
 * and the windows. Awake needs the SDK facade: without it the boot scene is loaded and the rest of
 * the preparation is skipped. Otherwise the balance is initialised first, then initSDKs hooks up
 * the callbacks and finally starts the ads manager. Pausing, quitting and destruction act only for
 * the registered director, so a second one in the scene neither saves nor clears the registration.
 */
#include "director/GameDirector.h"

#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "core/QuillonTime.h"
#include "director/SceneIndices.h"
#include "engine/Device.h"
#include "engine/SceneManager.h"
#include "engine/Static.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/DesktopHaptics.h"
#include "platform/IOSNative.h"
#include "ui/UIWindowSystem.h"

namespace {

// Process scope keeps the count across scene loads, unlike the director's registration, which has
// scene scope.
int& vibrationRequests() {
    static engine::Static<int> requests(engine::StaticScope::Process, "GameDirector vibrations");
    return *requests;
}

// Each showing is logged twice, under one name for the analytics and another for the attribution;
// without a facade it isn't logged.
void logAdShown(const char* analyticsName, const char* attributionName) {
    if (auto* sdk = SDKs::Instance()) {
        sdk->Analytics().LogEvent(analyticsName);
        sdk->Analytics().Attribution().LogEvent(attributionName);
    }
}

void stampLastAdvert() { GDAnts::Data()._timeLastShowAds = QuillonUtils::Time::GetCurrentTimeInSeconds(); }

bool isCrossPromotionWindow(WindowId id) { return id == WindowId::BonusLevelUp || id == WindowId::BonusOffline; }

}  // namespace

engine::Ref<GameDirector>& GameDirector::_instance() {
    static engine::Static<engine::Ref<GameDirector>> instance(engine::StaticScope::Scene, "GameDirector");
    return *instance;
}

GameDirector* GameDirector::Instance() { return _instance().get(); }

GameDirector::GameDirector() {
    // Takes the place only while it is empty, so a director built later doesn't displace the first
    // before its own Awake runs.
    if (!_instance()) _instance() = this;
}

void GameDirector::RunVibration() {
    // Tested before the count goes up, so a muted call isn't counted, while a call on Android is
    // counted although no haptic follows.
    if (!GDAnts::Data().Vibration) return;
    ++vibrationRequests();
    // A light tap on iOS and on a desktop's game controller; the game gives Android phones no vibration.
    if (engine::Device::IsIOS()) {
        IOSNative::StartHapticFeedback(HapticFeedbackTypes::LIGHT);
    } else if (!engine::Device::IsAndroid()) {
        DesktopHaptics::StartHapticFeedback(HapticFeedbackTypes::LIGHT);
    }
}

int GameDirector::VibrationRequests() { return vibrationRequests(); }

void GameDirector::Awake() {
    if (!SDKs::Instance()) {
        // Started without the boot scene: boot first, the boot scene brings the game back.
        engine::SceneManager::LoadScene(scenes::BootSceneIndex);
        return;
    }
    _instance() = this;
    if (auto* templates = _templates.get()) templates->SetActive(false);
    engine::Time::SetTargetFrameRate(60);
    if (_balance) _balance->Init();
    initSDKs();
}

void GameDirector::initSDKs() {
    auto& data = GDAnts::Data();
    data.TimeStartGameInTotalSeconds = QuillonUtils::Time::GetCurrentTimeInSeconds();
    // Drops any earlier stamp; stampLastAdvert writes a new one when an advert closes or a
    // cross-promotion interstitial is shown.
    data._timeLastShowAds = 0;

    GameAdsManagerBase* ads = _adsManager.get();
    if (ads) {
        ads->AddCallbackEveryShowReward([] { logAdShown("ad_show_rewarded", "ad_rewarded_shown"); });
        ads->AddCallbackEveryShowInter([] { logAdShown("ad_show_interstitial", "ad_interstitial_shown"); });
        ads->AddCallbackEveryCloseInter(stampLastAdvert);
        ads->AddCallbackEveryCloseReward(stampLastAdvert);
        // This event is stamped on showing, not on closing as the two above. Listen ends the
        // subscription with the director.
        Listen(ads->OnEveryInterShownPromix, stampLastAdvert);
        if (!engine::Device::IsAndroid()) {
            // The game stands still behind a full-screen advert.
            ads->AddCallbackEveryShowReward([] { engine::Time::SetTimeScale(0); });
            ads->AddCallbackEveryShowInter([] { engine::Time::SetTimeScale(0); });
            ads->AddCallbackEveryCloseReward([] { engine::Time::SetTimeScale(1); });
            ads->AddCallbackEveryCloseInter([] { engine::Time::SetTimeScale(1); });
        }
    }
    if (auto* windows = _uIWindowSystem.get()) {
        // The handlers hold a Ref instead of the raw pointer, so a window event that comes after
        // the ads manager is destroyed, or without one, does nothing.
        engine::Ref<GameAdsManagerBase> adsRef(ads);
        Listen(windows->OnShowWindow, [adsRef](WindowId id) {
            if (isCrossPromotionWindow(id) && adsRef) adsRef->ShowPromixSquare();
        });
        Listen(windows->OnHideWindow, [adsRef](WindowId id) {
            if (isCrossPromotionWindow(id) && adsRef) adsRef->HidePromixSquare();
        });
    }
    // Comes last, so that the callbacks are already in place for whatever initialising sets off.
    if (ads) ads->Initialize();
}

void GameDirector::leaveGame() {
    // The leave time has to be set before the save, or the stored progress would carry the
    // previous one.
    GDAnts::Data().GameInfo.FixTimeOfLeave();
    GDAnts::Save();
}

void GameDirector::OnApplicationPause(bool paused) {
    if (_instance().get() != this) return;
    // Only going to the background saves; the services below hear of both directions.
    if (paused) leaveGame();
    if (auto* sdk = SDKs::Instance()) {
        sdk->Analytics().SocialAnalytics().OnApplicationPause(paused);
        sdk->InstallTracking().OnApplicationPause(paused);
    }
}

void GameDirector::OnApplicationQuit() {
    if (_instance().get() == this) leaveGame();
}

void GameDirector::OnDestroy() {
    // A director whose place was taken by another's Awake must not wipe out the newer
    // registration.
    if (_instance().get() != this) return;
    _instance() = nullptr;
}
