#include "content/CanvasLayer.h"

#include "content/Layout.h"
#include "engine/ui/Canvas.h"

namespace content {

engine::GameObject& CreateCanvasLayer(const std::string& name, int sortingOrder) {
    auto* canvas = engine::GameObject::Create(name);  // a canvas draws only as a root of the world
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* layer = engine::GameObject::Create("Layer", canvas);
    layer->Transform().localPosition = {-layout::kWidth / 2, -layout::kHeight / 2, 0};
    layer->Transform().sizeDelta = {layout::kWidth, layout::kHeight};
    return *layer;
}

}  // namespace content
