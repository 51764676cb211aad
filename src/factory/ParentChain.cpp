/*
 * Flattens a parent's ancestors into a list of scales and positions, which Position applies from
 * the parent up to the root and SetPosition undoes from the root down. Refresh must run before
 * either can use the list.
 */
#include "factory/ParentChain.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace factory {

void ParentChain::Refresh(const engine::GameObject* parent) {
    const long long frame = engine::Time::FrameCount();
    if (parent == _parent && frame == _frame) return;
    _parent = parent;
    _frame = frame;
    _nodes.clear();
    _upright = parent != nullptr;
    for (const engine::GameObject* node = parent; node && _upright; node = node->Parent()) {
        const auto& t = node->Transform();
        // The first rotated node ends the walk; the partial list is then ignored, as it is for a
        // null parent.
        _upright = t.localRotation == 0.0f;
        _nodes.push_back({t.localScale.xy(), t.localPosition.xy()});
    }
}

bool ParentChain::copies(const engine::RectTransform& t) const { return _upright && t.Owner().Parent() == _parent; }

engine::Vec3 ParentChain::Position(const engine::RectTransform& t) const {
    if (!copies(t)) return t.Position();
    engine::Vec2 v = t.localPosition.xy();
    // A local (2, 3) under scale 2 and position (10, 0) becomes (14, 6).
    for (const Node& node : _nodes) v = engine::Vec2{v.x * node.scale.x, v.y * node.scale.y} + node.position;
    return {v.x, v.y, t.localPosition.z};
}

void ParentChain::SetPosition(engine::RectTransform& t, engine::Vec3 world) const {
    if (!copies(t)) {
        t.SetPosition(world);
        return;
    }
    engine::Vec2 v = world.xy();
    for (auto node = _nodes.rbegin(); node != _nodes.rend(); ++node) {
        v = v - node->position;
        // A zero scale cannot be undone, so that coordinate becomes 0.
        v = {node->scale.x != 0 ? v.x / node->scale.x : 0, node->scale.y != 0 ? v.y / node->scale.y : 0};
    }
    t.localPosition = {v.x, v.y, world.z};
}

}  // namespace factory
