// The lift's copy of its layer's transforms must place a box exactly where the transforms would: the
// boxes' float positions go world -> local -> world every frame, and a difference in the last bit
// changes the frame in which a box arrives.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "factory/ParentChain.h"
#include "support/WorldFixture.h"

namespace tw::test {
namespace {

struct Node {
    engine::Vec2 scale;
    engine::Vec2 position;
    float rotation = 0;
};

struct ChainCase {
    const char* name;
    std::vector<Node> nodes;  // the root first
};

class ParentChainTest : public WorldFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ParentChainTest, PlacesAndReadsPointsBitForBitAsTheTransforms) {
    engine::GameObject* parent = nullptr;
    for (const Node& node : GetParam().nodes) {
        parent = engine::GameObject::Create("Node", parent);
        auto& t = parent->Transform();
        t.localScale = {node.scale.x, node.scale.y, 1};
        t.localPosition = {node.position.x, node.position.y, 0};
        t.localRotation = node.rotation;
    }
    auto& copied = engine::GameObject::Create("Copied", parent)->Transform();
    auto& own = engine::GameObject::Create("Own", parent)->Transform();
    factory::ParentChain chain;
    chain.Refresh(parent);

    // A box rising in small steps, as on the lift: each step rounds on the way down and up again.
    engine::Vec3 world{812.37f, -403.1f, 2};
    own.SetPosition(world);
    chain.SetPosition(copied, world);
    for (int step = 0; step < 500; ++step) {
        world = own.Position();
        ASSERT_EQ(chain.Position(copied).x, world.x) << step;
        ASSERT_EQ(chain.Position(copied).y, world.y) << step;
        world.y += 50.0f * 0.7f * static_cast<float>(1.0 / 60);
        own.SetPosition(world);
        chain.SetPosition(copied, world);
        ASSERT_EQ(copied.localPosition, own.localPosition) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ParentChainTest,
    ::testing::Values(ChainCase{"Canvas", {{{0.7f, 0.7f}, {540, 960}}}},
                      ChainCase{
                          "LiftUnderAreas",
                          {{{0.4733f, 0.4733f}, {640, 512}}, {{1, 1}, {-540, -960}}, {{1, 1}, {455.5f, 120.25f}}}},
                      ChainCase{"ScaledLayer", {{{1.3f, 0.77f}, {3.1f, -8}}, {{0.5f, 2}, {-0.3f, 17.9f}}}},
                      ChainCase{"FlattenedNode", {{{1, 1}, {10, 10}}, {{0, 1}, {5, 5}}}},
                      ChainCase{"Rotated", {{{1, 1}, {100, 50}, 30}, {{0.9f, 0.9f}, {12, -4}}}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tw::test
