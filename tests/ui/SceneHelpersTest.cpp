/*
 * Checks small scene helpers on bare objects, without booting the game. They keep or drop a target
 * by build mode, hide an object by platform, hold a world angle, and compute the alpha of blur
 * layers. Helpers with settings that matter at creation receive them inside the creation callback,
 * before they act. The device profile is shared state, so the fixture puts the default back after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "support/WorldFixture.h"
#include "ui/DisableObjectByPlatform.h"
#include "ui/DontRotated.h"
#include "ui/TurnerObject.h"
#include "windows/BoxMiniHorizontalBlur.h"

namespace {

using engine::GameObject;

class SceneHelpersTest : public tw::test::WorldFixture {
protected:
    ~SceneHelpersTest() override { engine::Device::SetProfile({}); }
};

TEST_F(SceneHelpersTest, TurnerObjectKeepsItsTargetOnlyInTheLiveMode) {
    struct Case {
        bool live, removeSelf, targetShown, helperKept;
    };
    const Case cases[] = {
        {true, false, true, true}, {true, true, true, false}, {false, false, false, true}, {false, true, false, false}};
    for (const auto& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        GameObject* target = nullptr;
        GameObject::Create("Turner", parent, [&](GameObject& helper) {
            target = GameObject::Create("Target", &helper);
            auto* turner = helper.AddComponent<TurnerObject>();
            turner->_target = target;
            turner->_modes = {c.live ? MainConst::Mode::Live : MainConst::Mode::Console};
            turner->RemoveSelf = c.removeSelf;
        });
        // The step may destroy the target. The reference then tests false, where the raw pointer
        // would be left dangling.
        engine::Ref<GameObject> targetRef(target);
        Step();
        SCOPED_TRACE(testing::Message() << c.live << c.removeSelf);
        EXPECT_EQ(parent->Find("Turner") != nullptr, c.helperKept);
        if (c.live) {
            ASSERT_TRUE(targetRef);
            EXPECT_TRUE(targetRef->ActiveSelf());
            // A helper that removes itself first hands its target up to the parent. Otherwise the
            // target stays beneath the helper.
            EXPECT_EQ(parent->Find(c.removeSelf ? "Target" : "Turner/Target"), targetRef.get());
        } else if (targetRef) {
            // Outside the live mode the target may be either destroyed or just inactive, and both
            // outcomes pass.
            EXPECT_FALSE(targetRef->ActiveSelf());
        }
    }
}

TEST_F(SceneHelpersTest, DisableObjectByPlatformHidesItsObjectElsewhere) {
    engine::DeviceProfile profile;
    profile.platform = engine::Platform::Android;
    engine::Device::SetProfile(profile);
    auto build = [](std::vector<engine::Platform> platforms) {
        return GameObject::Create("Thing", nullptr, [platforms](GameObject& root) {
            root.AddComponent<DisableObjectByPlatform>()->_toEnable = platforms;
        });
    };
    // No step is run, so the helper must have decided by the time creation returns.
    EXPECT_TRUE(build({engine::Platform::Android})->ActiveSelf());
    EXPECT_FALSE(build({engine::Platform::IOS, engine::Platform::Desktop})->ActiveSelf());
}

TEST_F(SceneHelpersTest, DontRotatedHoldsItsWorldAngleUnderATurningParent) {
    auto* parent = GameObject::Create("Wheel");
    auto* child = GameObject::Create("Label", parent);
    child->AddComponent<DontRotated>()->_angle = 15;
    parent->Transform().localRotation = 70;
    // With the parent at 70 degrees and 15 wanted in the world, the child's local rotation has to
    // become -55.
    Step();
    EXPECT_FLOAT_EQ(child->Transform().WorldRotation(), 15);
}

TEST_F(SceneHelpersTest, BlurLayersFadeInOneAfterAnotherWithTheSpeed) {
    struct Case {
        float t;
        float alphas[4];
    };
    // Layer 0 is full from the start, and the others fit 4t - i held between 0 and 1. At t =
    // 0.375, 4t is 1.5, so layer 1 gets 0.5 while layers 2 and 3 stay at 0.
    const Case cases[] = {{0, {1, 0, 0, 0}}, {0.375f, {1, 0.5f, 0, 0}}, {0.75f, {1, 1, 1, 0}}, {1, {1, 1, 1, 1}}};
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(BoxMiniHorizontalBlur::LayerAlpha(i, 4, c.t), c.alphas[i]) << c.t << " " << i;
    }
}

}  // namespace
