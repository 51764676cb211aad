#pragma once
// The booted game scene for the bonus tests: its own production switched off (so that the load dock
// and the money change only as a test makes them), the bonus layer, the windows and the placeholder
// adverts running, the A/B parameters restored after each test, and taps on the real controls.
#include <string>

#include "abtest/ABTestAnt.h"
#include "ads/GameAdsManagerBase.h"
#include "bonuses/UIRewardWindow.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/ABTestValues.h"
#include "support/GameFixture.h"
#include "support/PointerDriver.h"
#include "ui/UIWindowSystem.h"

namespace tw::test {

class BonusGame : public GameFixture {
protected:
    ~BonusGame() override {
        engine::World::Get().Reset();  // the running A/B engine goes with it
        ResetABParameters();
    }

    // Boots into the game scene with `params` as the A/B parameters and stops its production.
    void Boot(bool keepProduction = false) {
        BootIntoGame();
        // The boot applied the built-in document; the game scene starts again on the test's values.
        ABTestAnt::Instance()->SetParameters(params);
        engine::SceneManager::LoadSceneNow(content::GameSceneIndex);
        Step();
        director = GameDirector::Instance();
        ASSERT_NE(director, nullptr);
        if (!keepProduction) {
            for (const auto& root : engine::World::Get().Roots()) {
                if (root->Name() == "Canvas") root->SetActive(false);
            }
        }
        windows = director->UIWindowSystem();
        ads = director->AdsManager();
        ASSERT_NE(windows, nullptr);
        ASSERT_NE(ads, nullptr);
        Step();
    }

    // A fresh world for a second boot within one test (the saved game is kept).
    static void Restart() {
        engine::World::Get().Reset();
        content::RegisterScenes();
    }

    static AntsGameInfo& Info() { return GDAnts::Data().GameInfo; }

    template <typename T>
    static T* Find(const std::string& name) {
        for (const auto& root : engine::World::Get().Roots()) {
            std::vector<T*> found;
            root->GetComponentsInChildren(found, true);
            for (T* component : found) {
                if (component->gameObject().Name() == name) return component;
            }
        }
        return nullptr;
    }

    UIRewardWindow* Window(WindowId id) const {
        const WindowData* data = windows->GetWindowData(id);
        return data && data->Root ? data->Root->GetComponent<UIRewardWindow>() : nullptr;
    }

    static void Tap(const engine::GameObject& object) { PointerDriver::Tap(object.Transform().Position().xy()); }

    // The placeholder video's close, which earns the reward.
    void FinishVideo() { ads->CloseTestReward(); }
    bool VideoShown() const { return ads->_rootTestAdsReward && ads->_rootTestAdsReward->ActiveSelf(); }
    // Flips the placeholder adverts between ready and not ready.
    void ToggleReady() { ads->TurnDebugReadingAds(); }

    bool Queued(WindowId id) const {
        for (WindowId queued : windows->Queue()) {
            if (queued == id) return true;
        }
        return false;
    }

    // Game seconds in quarter-second frames (exact on the headless clock).
    static void Run(double seconds) { StepFrames(static_cast<int>(seconds * 4 + 0.5), 0.25); }

    // The A/B parameters of the next Boot(): the built-in document's, changed by the test.
    ABTestParameters params = BuiltInABParameters();
    GameDirector* director = nullptr;
    UIWindowSystem* windows = nullptr;
    GameAdsManagerBase* ads = nullptr;
};

}  // namespace tw::test
