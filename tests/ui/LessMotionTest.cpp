/*
 * Drives the booted game with pointer taps to check what the less-motion setting changes: the
 * drift of the clouds and the fade of the shadow behind windows. It also checks that the settings
 * panel has room for its switches. The setting is flipped through the real panel, and simulated
 * time is then run to measure movement or transparency. Each measurement is taken with the setting
 * off and on, so the two can be compared.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "support/PointerDriver.h"
#include "ui/Clouds.h"
#include "ui/LessMotion.h"
#include "ui/UISettings.h"
#include "ui/UIWindowSystem.h"

namespace {

using tw::test::PointerDriver;

engine::Vec2 at(const engine::GameObject& object) { return object.Transform().Position().xy(); }
constexpr float kCanvasWidth = 1080;

class LessMotionTest : public tw::test::GameFixture {
protected:
    void SetUp() override { BootIntoGame(); }

    // Opens the settings panel with the gear and taps the less-motion switch, as a player does.
    static void TapLessMotionSwitch() {
        auto& gear = engine::World::Get().FindObjectOfType<UISettings>()->gameObject();
        PointerDriver::Tap(at(gear));
        RunFor(0.4);  // the panel slides in
        PointerDriver::Tap(at(*gear.Parent()->Find("SettingsPanel/LessMotionSwitch")));
        // A second tap on the gear closes the panel, so the next call again finds it closed and
        // its first tap opens it.
        PointerDriver::Tap(at(gear));
        RunFor(0.4);
    }
    static float CloudX() {
        auto& clouds = engine::World::Get().FindObjectOfType<Clouds>()->gameObject();
        return clouds.Find("Cloud0")->Transform().localPosition.x;
    }
    // The difference is signed: a result above 1 means movement towards greater x, and exactly 0
    // means no movement at all.
    static float DriftIn(double seconds) {
        const float before = CloudX();
        RunFor(seconds);
        return CloudX() - before;
    }
};

TEST_F(LessMotionTest, TheSwitchHoldsTheCloudsStillAndLetsThemDriftAgain) {
    ASSERT_FALSE(LessMotion::On());
    auto* clouds = engine::World::Get().FindObjectOfType<Clouds>();
    ASSERT_NE(clouds, nullptr);
    ASSERT_TRUE(clouds->gameObject().ActiveInHierarchy());
    EXPECT_GT(DriftIn(2), 1);

    TapLessMotionSwitch();
    ASSERT_TRUE(LessMotion::On());
    EXPECT_EQ(DriftIn(2), 0);

    TapLessMotionSwitch();
    ASSERT_FALSE(LessMotion::On());
    EXPECT_GT(DriftIn(2), 1);
}

TEST_F(LessMotionTest, BothSwitchesAndTheirCaptionsLieOnTheOpenPanelClearOfTheGear) {
    auto& gear = engine::World::Get().FindObjectOfType<UISettings>()->gameObject();
    PointerDriver::Tap(at(gear));
    RunFor(0.4);
    engine::Vec2 p[4], g[4];
    auto& panel = *gear.Parent()->Find("SettingsPanel");
    panel.Transform().GetWorldCorners(p);
    gear.Transform().GetWorldCorners(g);
    for (const char* part : {"VibrationLabel", "VibrationSwitch", "LessMotionLabel", "LessMotionSwitch"}) {
        SCOPED_TRACE(part);
        engine::Vec2 c[4];
        panel.Find(part)->Transform().GetWorldCorners(c);
        // Corner 0 gives a part's left edge and corner 2 its right edge. Each part must stay
        // within the panel and begin to the right of the gear.
        EXPECT_GE(c[0].x, p[0].x);
        EXPECT_LE(c[2].x, p[2].x);
        EXPECT_GT(c[0].x, g[2].x);
    }
    EXPECT_LE(p[2].x, kCanvasWidth);
}

TEST_F(LessMotionTest, TheWindowShadowFadesInABlinkWithItAndAsBeforeWithout) {
    auto& windows = *engine::World::Get().FindObjectOfType<UIWindowSystem>();
    const auto shadowAfter = [&windows](double seconds) {
        windows.RequestToShowWindow(WindowId::QuitGame);
        RunFor(seconds);
        // The alpha is read before the window is hidden. The half second afterwards lets the
        // window go, so the next measurement starts afresh.
        const float alpha = windows._shadow->Alpha();
        windows.RequestToHideCurrentWindow();
        RunFor(0.5);
        return alpha;
    };
    EXPECT_LT(shadowAfter(0.1), 1);
    TapLessMotionSwitch();
    EXPECT_EQ(shadowAfter(0.1), 1);
}

}  // namespace
