/*
 * Checks the settings panel and the feedback to touches on small hand-built objects. The saved
 * vibration flag links the two halves: the switch flips it, and vibration requests are counted
 * only while it is on. Because that data is shared between tests, it is reset before use.
 * Simulated time is run to just before and just after a deadline to pin down when the panel and
 * the ripples disappear.
 */
#include "ui/UISettings.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "support/WorldFixture.h"
#include "ui/TouchCirclesManager.h"
#include "ui/TouchHandler.h"

namespace {

using engine::GameObject;

class SettingsTest : public tw::test::WorldFixture {
protected:
    void SetUp() override {
        GDAnts::SetData(GDContainer{});
        // The fields are filled in inside the callback, so the component finds its panel, clip and
        // icons in place when it starts.
        GameObject::Create("Settings", nullptr, [this](GameObject& root) {
            auto* panel = GameObject::Create("Panel", &root);
            clip = std::make_shared<engine::AnimationClip>("ShowSettings", 0.5f);
            auto* player = panel->AddComponent<engine::Animation>();
            player->AddClip(clip);
            settings = root.AddComponent<UISettings>();
            settings->_settingsContainer = player;
            settings->_showSettings = clip;
            settings->_vibrateIconOn = GameObject::Create("On", &root);
            settings->_vibrateIconOff = GameObject::Create("Off", &root);
        });
    }
    void TearDown() override { GDAnts::SetData(GDContainer{}); }

    bool PanelShown() const { return settings->_settingsContainer->gameObject().ActiveSelf(); }

    UISettings* settings = nullptr;
    std::shared_ptr<engine::AnimationClip> clip;
};

TEST_F(SettingsTest, TheSwitchFlipsTheSavedFlagWhichGatesTheVibrationHook) {
    EXPECT_TRUE(GDAnts::Data().Vibration);
    EXPECT_TRUE(settings->_vibrateIconOn->ActiveSelf());
    EXPECT_FALSE(settings->_vibrateIconOff->ActiveSelf());

    // The request counter is static and keeps its value between tests, so only the change against
    // an earlier reading means anything.
    int before = GameDirector::VibrationRequests();
    GameDirector::RunVibration();
    EXPECT_EQ(GameDirector::VibrationRequests(), before + 1);

    settings->OnClickVibrationButton();
    EXPECT_FALSE(GDAnts::Data().Vibration);
    EXPECT_FALSE(settings->_vibrateIconOn->ActiveSelf());
    EXPECT_TRUE(settings->_vibrateIconOff->ActiveSelf());
    before = GameDirector::VibrationRequests();
    GameDirector::RunVibration();
    EXPECT_EQ(GameDirector::VibrationRequests(), before);
}

TEST_F(SettingsTest, TwoQuickClicksSlideThePanelInThenOutAndHideItWhenTheSlideEnds) {
    // SetUp never deactivates the panel, so the component itself must have hidden it at start.
    EXPECT_FALSE(PanelShown());
    settings->OnClickSettings();
    EXPECT_TRUE(PanelShown());
    RunFor(0.1);
    settings->OnClickSettings();
    auto* state = settings->_settingsContainer->State("ShowSettings");
    // A speed of -1 plays the same clip backwards, so no separate closing clip is needed.
    EXPECT_EQ(state->Speed(), -1);
    // The 0.1 s already played does not shorten the way out. The panel is still shown 0.4 s after
    // the second click and gone at 0.6 s, on either side of the clip's 0.5 s.
    RunFor(0.4);
    EXPECT_TRUE(PanelShown());
    RunFor(0.2);
    EXPECT_FALSE(PanelShown());
}

class TouchCirclesTest : public tw::test::WorldFixture {};

TEST_F(TouchCirclesTest, TenRipplesAtMostEachForTwoSecondsAndEveryTouchVibrates) {
    // Fresh data has vibration switched on, which the count of requests below relies on.
    GDAnts::SetData(GDContainer{});
    TouchCirclesManager* manager = nullptr;
    TouchHandler* handler = nullptr;
    GameObject::Create("Touches", nullptr, [&](GameObject& root) {
        auto* circle = GameObject::Create("Circle", &root, [](GameObject&) {});
        manager = root.AddComponent<TouchCirclesManager>();
        // The prefab is assigned within the callback, so it is there when the manager fills its
        // pool of ten circles.
        manager->_prefCircle = circle->AddComponent<engine::Animator>();
        handler = GameObject::Create("GameArea", &root)->AddComponent<TouchHandler>();
    });
    ASSERT_EQ(manager->Circles().size(), 10u);
    auto shown = [&] {
        int count = 0;
        for (const auto& c : manager->Circles()) count += c->ActiveSelf() ? 1 : 0;
        return count;
    };
    const int before = GameDirector::VibrationRequests();
    engine::PointerEventData touch;
    // Eleven touches meet ten circles, at x = 100 to 110. The last one finds no unused circle but
    // must still vibrate.
    for (int i = 0; i < 11; ++i) {
        touch.position = {100.0f + i, 200};
        handler->OnPointerDown(touch);
    }
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(GameDirector::VibrationRequests(), before + 11);
    // Circle 9 still holds the tenth touch, at x = 100 + 9, so the eleventh did not move it.
    EXPECT_EQ(manager->Circles()[9]->Transform().Position(), (engine::Vec3{109, 200, 0}));
    // The checks at 1.9 s and 2.1 s enclose the two-second life of a ripple.
    RunFor(1.9);
    EXPECT_EQ(shown(), 10);
    RunFor(0.2);
    EXPECT_EQ(shown(), 0);
}

}  // namespace
