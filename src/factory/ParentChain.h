#pragma once
// The transforms above one parent, copied out of the tree: world and local positions of the points
// under that parent, worked out with the very float operations RectTransform uses, so that a routine
// moving dozens of boxes a frame does not walk the tree for each of them. Only a chain without
// rotation is copied (the lift stands upright); for any other the transforms answer themselves.
#include <cstdint>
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
    // Whether t hangs under the copied chain, and where a point under it would stand: what Position and
    // SetPosition work out for such a transform, without one.
    bool Copies(const engine::RectTransform& t) const;
    engine::Vec3 WorldOf(engine::Vec3 local) const;
    engine::Vec3 LocalOf(engine::Vec3 world) const;
    // Changes whenever a refresh finds another parent or transforms that differ in any bit, so that a
    // world position worked out under the old copy is known to hold under the new one when it has not.
    std::uint64_t Version() const { return _version; }

private:
    struct Node {
        engine::Vec2 scale;
        engine::Vec2 position;
        bool operator==(const Node& other) const;
    };
    const engine::GameObject* _parent = nullptr;
    std::vector<Node> _nodes;  // the parent first, the root last
    bool _upright = false;
    // Every scale exactly 1, as on the lift: multiplying and dividing by 1 change no bit, so they are left
    // out.
    bool _unscaled = false;
    long long _frame = -1;
    std::uint64_t _version = 0;
};

}  // namespace factory
