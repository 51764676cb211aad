/*
 * Creates UI objects from a centre and a size; panel places its object through box, then returns
 * the added Image rather than the object.
 */
#include "engine/ui/Shapes.h"

namespace engine::shapes {

GameObject* box(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
    auto* object = GameObject::Create(name, parent);
    // Relative to the parent, with depth zero.
    object->Transform().localPosition = {center.x, center.y, 0};
    object->Transform().sizeDelta = size;
    return object;
}

Image* panel(const std::string& name, GameObject* parent, Vec2 center, Vec2 size, Color color, float radius) {
    auto* image = box(name, parent, center, size)->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    return image;
}

}  // namespace engine::shapes
