#pragma once
// The booted game with its own factory side switched off: each test builds a fresh factory area (the
// real scene content) on a canvas of its own, against the game's director, balance, game speed and
// window system, and moves the headless clock by hand.
#include <string>

#include "balance/Balance.h"
#include "balance/TimeScaleManager.h"
#include "content/CanvasLayer.h"
#include "content/FactoryContent.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "support/GameFixture.h"

namespace tw::test {

// One truck of 8 boxes at speed 1, an 8 s slot wait, a lift of 50 units per second.
inline constexpr const char* kFactoryBalance = R"({
  "_speedOfLiftMin": 50.0, "_startTimeWaitOfTruck": 8,
  "_numberOfTrucks": [{"IndexLevel": 0, "Value": 1}],
  "_capacityOfTrucks": [{"IndexLevel": 0, "Value": 8}],
  "_xSpeedAuto": [{"IndexLevel": 0, "Value": 1.0}],
  "_xSpeedAutoWait": [{"IndexLevel": 0, "Value": 1.0}]
})";

class FactoryFixture : public GameFixture {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        BootIntoGame();
        director = GameDirector::Instance();
        ASSERT_NE(director, nullptr);
        for (const auto& root : engine::World::Get().Roots()) {
            if (root->Name() == "Canvas") root->SetActive(false);  // the scene's own factory and stages
        }
        ASSERT_TRUE(director->Balance()->Load(kFactoryBalance));
        GDAnts::Data().GameInfo.BoxInfoForFactory.clear();
    }

    void BuildFactory() {
        // As a scene load does: everything is wired before anything wakes up.
        engine::World::BuildScope scope;
        canvas = &content::CreateCanvasLayer("TestCanvas", 0);
        content::BuildFactoryArea(*canvas, *director);
    }

    template <typename T>
    T* Find() const {
        return canvas->GetComponentInChildren<T>(true);
    }

    void SetGameSpeed(float xSpeed) { director->TimeScaleManager()->SetXSpeed(xSpeed); }

    // Frames of 1/60 s until the condition holds; the number of frames it took, or -1 past maxFrames.
    template <typename Condition>
    int FramesUntil(Condition condition, int maxFrames = 3000) {
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (condition()) return frame;
            Step(kFrame);
        }
        return -1;
    }

    GameDirector* director = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace tw::test
