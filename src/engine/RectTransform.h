#pragma once
// The 2D rectangle transform every object has: local position (of the pivot, relative to the parent's
// pivot), rotation about z in degrees, scale, size, pivot and anchors. World values go up the parent chain.
#include "engine/Math.h"

namespace engine {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : _owner(owner) {}

    Vec3 localPosition{};
    float localRotation = 0;  // degrees about z
    Vec3 localScale{1, 1, 1};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    // Size of the rectangle: stretched anchors take their share of the parent's size.
    Vec2 Size() const;
    Vec3 Position() const;  // world position of the pivot
    void SetPosition(Vec3 world);
    Vec2 LossyScale() const;      // product of the scales up the chain
    float WorldRotation() const;  // degrees
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    // World-space corners of the rectangle: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;

    GameObject& Owner() const { return _owner; }

private:
    const RectTransform* parent() const;
    GameObject& _owner;
};

}  // namespace engine
