#pragma once
// The transforms above one parent, copied out of the tree: world and local positions of the points
// under that parent, worked out with the very float operations RectTransform uses, so that a routine
// moving dozens of boxes a frame does not walk the tree for each of them. Only a chain without
// rotation is copied (the lift stands upright); for any other the transforms answer themselves.
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace factory {

class ParentChain {
public:
    // Copies the chain of `parent` once a frame; a later call in the same frame keeps the copy.
    void Refresh(const engine::GameObject* parent);
    // The world position of t, as t.Position(); the chain is the one of the last Refresh.
    engine::Vec3 Position(const engine::RectTransform& t) const;
    // Places t at a world position, as t.SetPosition(world).
    void SetPosition(engine::RectTransform& t, engine::Vec3 world) const;

private:
    bool copies(const engine::RectTransform& t) const;

    struct Node {
        engine::Vec2 scale;
        engine::Vec2 position;
    };
    const engine::GameObject* _parent = nullptr;
    std::vector<Node> _nodes;  // the parent first, the root last
    bool _upright = false;
    long long _frame = -1;
};

}  // namespace factory
