/*
 * Checks how nested transforms map points between local and world space. Each case builds its own
 * chain of equally offset, turned and scaled nodes and works on the deepest one, so a result has
 * to pass through every parent. World points are compared with sums worked by hand, and mapping
 * back has to return the local point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class RectTransformTest : public tw::test::WorldFixture {
protected:
    // A chain of `depth` nodes under a root; every node is offset by (10, 0), turned by `degrees` and scaled
    // by `scale` relative to its parent.
    static GameObject& chain(int depth, float degrees, float scale) {
        GameObject* node = GameObject::Create("Root");
        for (int i = 0; i < depth; ++i) {
            node = GameObject::Create("Node", node);
            auto& t = node->Transform();
            t.localPosition = {10, 0, 0};
            t.localRotation = degrees;
            t.localScale = {scale, scale, 1};
        }
        return *node;
    }
};

TEST_F(RectTransformTest, WorldPositionsGoUpThroughOffsetTurnAndScale) {
    struct Case {
        int depth;
        float degrees, scale;
        Vec2 localPoint, world;
    };
    // In the third case (1, 0) turns to (0, 1) and shifts to (10, 1) at the leaf, then turns to
    // (-1, 10) and shifts to (9, 10) at its parent.
    for (const Case c : {Case{1, 0, 1, {5, 5}, {15, 5}},
                         Case{2, 0, 2, {1, 0}, {10 + 20 + 4, 0}},  // the second node's offset is scaled by the first
                         Case{2, 90, 1, {1, 0}, {10 - 1, 10}},     // two quarter turns: the point points left
                         Case{3, 0, 0.5f, {8, 0}, {10 + 5 + 2.5f + 1, 0}}}) {
        SCOPED_TRACE(c.depth);
        GameObject& leaf = chain(c.depth, c.degrees, c.scale);
        const Vec2 world = leaf.Transform().TransformPoint(c.localPoint);
        EXPECT_NEAR(world.x, c.world.x, 1e-4);
        EXPECT_NEAR(world.y, c.world.y, 1e-4);
        const Vec2 back = leaf.Transform().InverseTransformPoint(world);
        EXPECT_NEAR(back.x, c.localPoint.x, 1e-4);
        EXPECT_NEAR(back.y, c.localPoint.y, 1e-4);
    }
}

TEST_F(RectTransformTest, SetPositionLandsOnTheWorldPointAtAnyDepth) {
    for (const int depth : {1, 9, 70}) {
        SCOPED_TRACE(depth);
        // At 70 nodes the turns add up to 350 degrees, so the parents' rotation has to be undone
        // as well as their offsets.
        GameObject& leaf = chain(depth, depth == 70 ? 5.0f : 0.0f, 1.0f);
        auto& t = leaf.Transform();
        t.SetPosition({123, -45, 7});
        EXPECT_NEAR(t.Position().x, 123, 1e-2);
        EXPECT_NEAR(t.Position().y, -45, 1e-2);
        EXPECT_FLOAT_EQ(t.Position().z, 7);
    }
}

TEST_F(RectTransformTest, AZeroScaleUndoesToTheOrigin) {
    // A scale of 0 has no inverse: dividing 50 - 10 by it would give infinity, so both axes must
    // come out as exactly 0.
    GameObject& leaf = chain(1, 0, 0);
    const Vec2 local = leaf.Transform().InverseTransformPoint({50, 50});
    EXPECT_EQ(local.x, 0);
    EXPECT_EQ(local.y, 0);
}

}  // namespace
