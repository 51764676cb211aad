/*
 * Checks that the controller lifts the bottom anchor of its rectangle above a showing banner and
 * leaves the anchors alone when nothing has changed. A fake banner, installed through
 * BannerUnit::Source, supplies the state; a test changes its fields and then invokes its event,
 * which makes the controller look again.
 */
#include "ui/BoundsController.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"
#include "ui/BannerUnit.h"

namespace {

class FakeBanner : public BannerUnit {
public:
    bool IsBannerShowing() const override { return showing; }
    float HeightOfBanerInPixels() const override { return height; }
    engine::Event<>& OnBannerReadyStatusChangedEvent() override { return changed; }
    bool showing = false;
    float height = 50;
    engine::Event<> changed;
};

class BoundsControllerTest : public tw::test::WorldFixture {
protected:
    BoundsControllerTest() {
        engine::Input::SetScreenSize(1080, 1920);
        // The source captures this fixture, so the destructor has to clear it.
        BannerUnit::Source() = [this] { return &banner; };
    }
    ~BoundsControllerTest() override {
        engine::World::Get().Reset();  // the controllers go before the banner they follow
        BannerUnit::Source() = {};
        engine::Input::SetScreenSize(0, 0);
    }

    BoundsController* Controller() {
        auto* rect = engine::GameObject::Create("Interface", nullptr, [](engine::GameObject&) {});
        return rect->AddComponent<BoundsController>();
    }

    FakeBanner banner;
};

TEST_F(BoundsControllerTest, AShowingBannerRaisesTheBottomEdgeByItsScaledHeight) {
    LogCapture log;
    // Set before the controller exists, so the anchors checked next come from its first update,
    // without an event.
    banner.showing = true;
    auto* controller = Controller();
    // 50 pixels on 1080 x 1920: the scale is max(1.35, 3.2), so the bottom rises by 160 pixels.
    const auto& rect = controller->transform();
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 160.0f / 1920);
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 1);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1);
    EXPECT_EQ(
        log.Lines(engine::LogLevel::Info),
        (std::vector<std::string>{"Update of screen rect. IsBannerShowing = True", "HeightOfBanerInPixels = 160"}));

    // Changing the field alone tells the controller nothing; the event does.
    banner.showing = false;
    banner.changed.Invoke();
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 0);
}

TEST_F(BoundsControllerTest, AStatusChangeThatLeavesTheAreaAsItWasDoesNotTouchTheAnchors) {
    auto* controller = Controller();
    auto& rect = controller->transform();
    // With no banner before or after the event the area is the same, so a needless rewrite would
    // show as 0.25 going back to 0.
    rect.anchorMin = {0.25f, 0.25f};  // as if something else moved them since
    banner.changed.Invoke();
    EXPECT_EQ(rect.anchorMin, (engine::Vec2{0.25f, 0.25f}));
}

}  // namespace
