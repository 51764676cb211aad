#include "factory/ParentChain.h"

#include <algorithm>
#include <bit>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace factory {

namespace {

constexpr std::uint32_t kOne = std::bit_cast<std::uint32_t>(1.0f);

// Bit for bit: 0 and -0 lead to different signs further on, and NaN equals nothing at all.
bool sameBits(engine::Vec2 a, engine::Vec2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

}  // namespace

bool ParentChain::Node::operator==(const Node& other) const {
    return sameBits(scale, other.scale) && sameBits(position, other.position);
}

void ParentChain::Refresh(const engine::GameObject* parent) {
    const long long frame = engine::Time::FrameCount();
    if (parent == _parent && frame == _frame) return;
    bool same = parent == _parent;
    _parent = parent;
    _frame = frame;
    std::size_t count = 0;
    bool upright = parent != nullptr;
    for (const engine::GameObject* node = parent; node && upright; node = node->Parent(), ++count) {
        const auto& t = node->Transform();
        upright = t.localRotation == 0.0f;
        const Node copy{t.localScale.xy(), t.localPosition.xy()};
        if (count < _nodes.size()) {
            same = same && _nodes[count] == copy;
            _nodes[count] = copy;
        } else {
            same = false;
            _nodes.push_back(copy);
        }
    }
    same = same && count == _nodes.size() && upright == _upright;
    _nodes.resize(count);
    _upright = upright;
    if (same) return;
    ++_version;
    _unscaled = std::all_of(_nodes.begin(), _nodes.end(), [](const Node& node) {
        return std::bit_cast<std::uint32_t>(node.scale.x) == kOne && std::bit_cast<std::uint32_t>(node.scale.y) == kOne;
    });
}

bool ParentChain::Copies(const engine::RectTransform& t) const { return _upright && t.Owner().Parent() == _parent; }

engine::Vec3 ParentChain::Position(const engine::RectTransform& t) const {
    return Copies(t) ? WorldOf(t.localPosition) : t.Position();
}

void ParentChain::SetPosition(engine::RectTransform& t, engine::Vec3 world) const {
    if (Copies(t)) {
        t.localPosition = LocalOf(world);
    } else {
        t.SetPosition(world);
    }
}

engine::Vec3 ParentChain::WorldOf(engine::Vec3 local) const {
    engine::Vec2 v = local.xy();
    if (_unscaled) {
        for (const Node& node : _nodes) v = v + node.position;
    } else {
        for (const Node& node : _nodes) v = engine::Vec2{v.x * node.scale.x, v.y * node.scale.y} + node.position;
    }
    return {v.x, v.y, local.z};
}

engine::Vec3 ParentChain::LocalOf(engine::Vec3 world) const {
    engine::Vec2 v = world.xy();
    if (_unscaled) {
        for (auto node = _nodes.rbegin(); node != _nodes.rend(); ++node) v = v - node->position;
    } else {
        for (auto node = _nodes.rbegin(); node != _nodes.rend(); ++node) {
            v = v - node->position;
            v = {node->scale.x != 0 ? v.x / node->scale.x : 0, node->scale.y != 0 ? v.y / node->scale.y : 0};
        }
    }
    return {v.x, v.y, world.z};
}

}  // namespace factory
