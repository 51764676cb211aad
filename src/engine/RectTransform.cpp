/*
 * Works out a rectangle's size and world placement by walking the owner's parent chain on each
 * call; nothing is cached, so a changed field shows in descendants at the next query. Going up, a
 * point is scaled, rotated, then moved by localPosition; going down undoes this in reverse.
 * Anchors affect Size alone, never position.
 */
#include "engine/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"

namespace engine {
namespace {

inline Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;  // nearly every node of the scene stands upright
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

const RectTransform* RectTransform::parent() const {
    GameObject* p = _owner.Parent();
    return p ? &p->Transform() : nullptr;
}

Vec2 RectTransform::Size() const {
    const RectTransform* p = parent();
    // With equal anchors the parent's share is zero, so its size isn't needed. Otherwise a parent
    // 200 wide, anchors 0 to 1 and sizeDelta -20 give 180.
    if (!p || anchorMin == anchorMax) return sizeDelta;
    const Vec2 ps = p->Size();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// A loop rather than recursion: the lift's room checks ask for many world positions of deeply nested
// boxes every frame.
Vec2 RectTransform::TransformPoint(Vec2 local) const {
    Vec2 v = local;
    for (const RectTransform* t = this; t; t = t->parent()) {
        v = rotate({v.x * t->localScale.x, v.y * t->localScale.y}, t->localRotation) + t->localPosition.xy();
    }
    return v;
}

// Recursion undoes the outermost ancestor first, the opposite order to TransformPoint. A zero
// scale can't be inverted, so that axis gives 0 instead of dividing by zero.
Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    const RectTransform* p = parent();
    Vec2 v = p ? p->InverseTransformPoint(world) : world;
    v = rotate(v - localPosition.xy(), -localRotation);
    return {localScale.x != 0 ? v.x / localScale.x : 0, localScale.y != 0 ? v.y / localScale.y : 0};
}

Vec3 RectTransform::Position() const {
    const RectTransform* p = parent();
    const Vec2 w = p ? p->TransformPoint(localPosition.xy()) : localPosition.xy();
    // z stays local: parents' z is not added, and SetPosition likewise stores it unchanged.
    return {w.x, w.y, localPosition.z};
}

void RectTransform::SetPosition(Vec3 world) {
    const RectTransform* p = parent();
    const Vec2 local = p ? p->InverseTransformPoint(world.xy()) : world.xy();
    localPosition = {local.x, local.y, world.z};
}

Vec2 RectTransform::LossyScale() const {
    const RectTransform* p = parent();
    const Vec2 ps = p ? p->LossyScale() : Vec2{1, 1};
    return {ps.x * localScale.x, ps.y * localScale.y};
}

float RectTransform::WorldRotation() const {
    const RectTransform* p = parent();
    return (p ? p->WorldRotation() : 0.0f) + localRotation;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    const Vec2 size = Size();
    // The pivot is the local origin: width 100 with pivot 0.5 runs from -50 to 50.
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    const Vec2 local[4] = {
        {left, bottom}, {left, bottom + size.y}, {left + size.x, bottom + size.y}, {left + size.x, bottom}};
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(local[i]);
}

}  // namespace engine
