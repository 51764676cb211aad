// Every touch on the game area, wherever it lands and whatever control then takes it, leaves a ripple
// where the finger is and runs the vibration hook: taps in the real game scene, through the pointer.
#include <gtest/gtest.h>

#include <string>

#include "engine/Haptics.h"
#include "engine/input/EventSystem.h"
#include "factory/Factory.h"
#include "factory/SliderOfClaws.h"
#include "support/PointerDriver.h"
#include "ui/ButtonUpgrade.h"
#include "ui/TouchCirclesManager.h"
#include "ui/UpgradeGame.h"

namespace {

using tw::test::PointerDriver;

class TouchFeedback : public tw::test::UpgradeGame {
protected:
    static constexpr engine::Vec2 kBareSpot{280, 1480};  // the sky beside the factory

    static int RipplesAt(engine::Vec2 point) {
        int count = 0;
        for (const auto& circle : TouchCirclesManager::Instance()->Circles()) {
            if (circle->ActiveSelf() && (circle->Transform().Position().xy() - point).Length() < 1) ++count;
        }
        return count;
    }
    static engine::Vec2 At(const engine::GameObject& object) { return object.Transform().Position().xy(); }
};

TEST_F(TouchFeedback, EveryTouchOnTheGameLeavesItsRippleAndVibrates) {
    StepFrames(2);
    auto& world = engine::World::Get();
    struct Case {
        std::string name;
        engine::Vec2 point;
        int vibrations;
    };
    const Case cases[] = {
        {"the middle of the first stage", At(StageAt(0).gameObject()) + engine::Vec2{0, -30}, 1},
        {"the lift", At(world.FindObjectOfType<SliderOfClaws>()->gameObject()), 1},
        // The upgrade click runs the hook of its own as well.
        {"the factory's upgrade button", At(world.FindObjectOfType<Factory>()->_buttonUpgrade->gameObject()), 2},
        {"a spot no control covers", kBareSpot, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = GameDirector::VibrationRequests();
        const long long pulses = engine::Haptics::PulseCount();
        PointerDriver::Tap(c.point);
        EXPECT_EQ(RipplesAt(c.point), 1);
        EXPECT_EQ(GameDirector::VibrationRequests(), before + c.vibrations);
        EXPECT_EQ(engine::Haptics::PulseCount(), pulses + c.vibrations) << "a desktop records each pulse";
        while (Windows().CurrentWindow() != WindowId::None) Windows().RequestToHideCurrentWindow();
        RunFor(2.1);  // the ripple is gone, and so is the shadow of any window the tap opened
    }
}

TEST_F(TouchFeedback, TheControlUnderTheFingerStillTakesTheTouch) {
    StepFrames(2);
    const engine::Vec2 up = At(StageAt(0)._buttonUpgrade->gameObject());
    PointerDriver::Tap(up);
    EXPECT_EQ(RipplesAt(up), 1);
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::UpgradeStage);
}

TEST_F(TouchFeedback, TheBareSpotOfTheTestIsCoveredOnlyByTheGameArea) {
    StepFrames(2);
    const auto* hit = engine::EventSystem::RaycastScreen(engine::Canvas::CanvasToScreen(kBareSpot));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "GameArea");
}

}  // namespace
