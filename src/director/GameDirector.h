#pragma once
// The game scene's director: prepares the game (frame rate, balance, advertising callbacks), serves as
// the service locator through which every component reaches the central managers, and saves the
// progress whenever the application is paused or quits.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"

class Balance;
class FactoryManager;
class UIWindowSystem;
class StageManager;
class GameAdsManagerBase;
class TimeScaleManager;
class ThemeManager;

class GameDirector : public engine::Component {
public:
    // The registered director: the first one made in the scene registers when it is added, so that the
    // components built with it find it in their Awake; its own Awake takes the place for good. Null
    // while the scene has none (no search).
    static GameDirector* Instance();

    GameDirector();

    // Scene wiring.
    engine::Ref<engine::GameObject> _templates;
    std::shared_ptr<::Balance> _balance;
    engine::Ref<::FactoryManager> _factoryManager;
    engine::Ref<::UIWindowSystem> _uIWindowSystem;
    engine::Ref<::StageManager> _stageManager;
    engine::Ref<GameAdsManagerBase> _adsManager;
    engine::Ref<::TimeScaleManager> _timeScaleManager;
    engine::Ref<::ThemeManager> _themeManager;

    ::Balance* Balance() const { return _balance.get(); }
    ::FactoryManager* FactoryManager() const { return _factoryManager.get(); }
    ::UIWindowSystem* UIWindowSystem() const { return _uIWindowSystem.get(); }
    ::StageManager* StageManager() const { return _stageManager.get(); }
    GameAdsManagerBase* AdsManager() const { return _adsManager.get(); }
    ::TimeScaleManager* TimeScaleManager() const { return _timeScaleManager.get(); }
    ::ThemeManager* ThemeManager() const { return _themeManager.get(); }

    // The single haptic entry point, silent while the vibration setting is off: a light haptic tap on
    // iOS, a short rumble of a desktop's game controller, nothing on Android. VibrationRequests counts
    // the calls made with the setting on.
    static void RunVibration();
    static int VibrationRequests();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void initSDKs();
    void leaveGame();
    static engine::Ref<GameDirector>& _instance();
};
