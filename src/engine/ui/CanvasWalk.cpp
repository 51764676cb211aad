#include "engine/ui/CanvasWalk.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawPortal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// The world rectangle of a transform, narrowed to the clip already in force.
void narrowClip(const RectTransform& rect, bool& clipped, Vec2& clipMin, Vec2& clipMax) {
    Vec2 corners[4];
    rect.GetWorldCorners(corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (clipped) {
        lo = {std::max(lo.x, clipMin.x), std::max(lo.y, clipMin.y)};
        hi = {std::min(hi.x, clipMax.x), std::min(hi.y, clipMax.y)};
    }
    clipped = true;
    clipMin = lo;
    clipMax = hi;
}

bool isWithin(const GameObject* object, const GameObject& root) {
    for (; object; object = object->Parent()) {
        if (object == &root) return true;
    }
    return false;
}

struct Walk {
    bool skipInvisible;
    const std::function<void(const GraphicVisit&)>& visit;
    bool inPortal = false;

    void node(const GameObject& object, float alpha, bool raycastable, bool clipped, Vec2 clipMin, Vec2 clipMax) {
        if (!object.ActiveSelf()) return;
        for (const auto& c : object.Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || group->IsDestroyed() || !group->Enabled()) continue;
            alpha *= group->Alpha();
            raycastable = raycastable && group->BlocksRaycasts();
        }
        if (skipInvisible && alpha <= 0) return;
        for (const auto& c : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (graphic && !graphic->IsDestroyed() && graphic->Enabled()) {
                visit(GraphicVisit{*graphic, alpha, raycastable, clipped, clipMin, clipMax});
            }
        }
        if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
            narrowClip(scroll->Viewport()->Transform(), clipped, clipMin, clipMax);
        }
        // By index: a visitor may create objects, which then wait for the next walk.
        const std::size_t count = object.ChildCount();
        for (std::size_t i = 0; i < count && i < object.ChildCount(); ++i) {
            node(*object.Child(i), alpha, raycastable, clipped, clipMin, clipMax);
        }
        if (auto* portal = object.GetComponent<DrawPortal>(); portal && portal->Enabled() && !inPortal) {
            narrowClip(object.Transform(), clipped, clipMin, clipMax);
            inPortal = true;
            for (GameObject* source : portal->Sources()) {
                if (source->ActiveInHierarchy() && !isWithin(source, object)) {
                    node(*source, alpha, raycastable, clipped, clipMin, clipMax);
                }
            }
            inPortal = false;
        }
    }
};

}  // namespace

void ForEachGraphic(bool skipInvisible, const std::function<void(const GraphicVisit&)>& visit) {
    std::vector<std::pair<int, const GameObject*>> canvases;
    for (const auto& root : World::Get().Roots()) {
        if (root->IsDestroyed() || !root->ActiveSelf()) continue;
        if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            canvases.emplace_back(canvas->SortingOrder(), root.get());
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Walk walk{skipInvisible, visit};
    for (const auto& [order, root] : canvases) walk.node(*root, 1, true, false, {}, {});
}

}  // namespace engine
