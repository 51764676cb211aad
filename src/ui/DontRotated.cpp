#include "ui/DontRotated.h"

#include "engine/GameObject.h"

void DontRotated::LateUpdate() {
    auto& rect = transform();
    const auto* parent = gameObject().Parent();
    const float parentRotation = parent ? parent->Transform().WorldRotation() : 0.0f;
    rect.localRotation = _angle - parentRotation;
}
