/*
 * Gives tests a booted game with prestige switched on, plus short ways to reach its data, windows
 * and adverts. The accessors go through the GameDirector singleton or the world on each call and
 * dereference the result, so they work only between the boot in SetUp and the end of the game.
 */
#pragma once
// The real game booted on the headless clock, with handles on its upgrade windows and the test advert.
#include <string>

#include "abtest/ABTestAnt.h"
#include "ads/GameAdsManagerBase.h"
#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/World.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/ABTestValues.h"
#include "support/GameFixture.h"
#include "ui/UIWindowSystem.h"
#include "windows/UIUpgradeFactoryWindow.h"
#include "windows/UIUpgradeStageWindow.h"

namespace tw::test {

class UpgradeGame : public GameFixture {
protected:
    void SetUp() override {
        BootIntoGame();
        SetABParameter(&ABTestParameters::PrestigeSystem, true);
    }
    // Undoes the prestige setting and any other test parameter a test has changed, so that the
    // next test starts from the defaults.
    void TearDown() override { ResetABParameters(); }

    static AntsGameInfo& Info() { return GDAnts::Data().GameInfo; }
    static GameDirector& Director() { return *GameDirector::Instance(); }
    static Balance& GameBalance() { return *Director().Balance(); }
    static UIWindowSystem& Windows() { return *Director().UIWindowSystem(); }
    static GameAdsManagerBase& Ads() { return *Director().AdsManager(); }
    static Stage& StageAt(int index) { return *Director().StageManager()->GetStage(index); }
    // The cast is to a reference, so a window of another type throws std::bad_cast instead of
    // yielding a null pointer.
    static UIUpgradeStageWindow& StageWindow() {
        return dynamic_cast<UIUpgradeStageWindow&>(*Windows()._upgradeStageWindow);
    }
    static UIUpgradeFactoryWindow& FactoryWindow() {
        return *engine::World::Get().FindObjectOfType<UIUpgradeFactoryWindow>(true);
    }

    // The request only queues the window if another one is showing. The const_cast is needed
    // because the stage hands out its box as const while the window call takes a mutable pointer.
    static void OpenStageWindow(int stage) {
        Windows().ShowUpgradeStageWindow(const_cast<StageBox*>(&StageAt(stage).StageBox()));
        Step();
    }
    static void OpenFactoryWindow() {
        Windows().ShowUpgradeFactoryWindow();
        Step();
    }
    // An object that is itself active counts as not shown when a parent is hidden, for example
    // inside a closed or queued window.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
};

}  // namespace tw::test
