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

struct Clip {
    bool clipped = false;
    Vec2 min, max;

    bool Inside(Vec2 p) const { return !clipped || (p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y); }

    // Narrowed to the world rectangle of a transform.
    void Narrow(const RectTransform& rect) {
        Vec2 corners[4];
        rect.GetWorldCorners(corners);
        Vec2 lo = corners[0], hi = corners[0];
        for (const Vec2& p : corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        if (clipped) {
            lo = {std::max(lo.x, min.x), std::max(lo.y, min.y)};
            hi = {std::min(hi.x, max.x), std::min(hi.y, max.y)};
        }
        clipped = true;
        min = lo;
        max = hi;
    }
};

bool isWithin(const GameObject* object, const GameObject& root) {
    for (; object; object = object->Parent()) {
        if (object == &root) return true;
    }
    return false;
}

// The canvas groups of one object, folded into what is in force above it.
void applyGroups(const GameObject& object, float& alpha, bool& raycastable) {
    object.ForEachComponentOfType<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.Enabled()) return;
        alpha *= group.Alpha();
        raycastable = raycastable && group.BlocksRaycasts();
    });
}

// The clip for an object's children: its scroll view's viewport narrows what is in force.
Clip clipForChildren(const GameObject& object, const Clip& above) {
    Clip clip = above;
    if (auto* scroll = object.FindComponentOfType<ScrollRect>(); scroll && scroll->Enabled()) {
        clip.Narrow(scroll->Viewport()->Transform());
    }
    return clip;
}

const DrawPortal* portalOf(const GameObject& object) {
    auto* portal = object.FindComponentOfType<DrawPortal>();
    return portal && portal->Enabled() ? portal : nullptr;
}

// The root canvases in drawing order.
std::vector<const GameObject*> canvasesInOrder() {
    std::vector<std::pair<int, const GameObject*>> canvases;
    for (const auto& root : World::Get().Roots()) {
        if (root->IsDestroyed() || !root->ActiveSelf()) continue;
        if (auto* canvas = root->FindComponentOfType<Canvas>(); canvas && canvas->Enabled()) {
            canvases.emplace_back(canvas->SortingOrder(), root.get());
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const GameObject*> roots;
    for (const auto& [order, root] : canvases) roots.push_back(root);
    return roots;
}

struct Walk {
    bool skipInvisible;
    const std::function<void(const GraphicVisit&)>& visit;
    bool inPortal = false;

    void node(const GameObject& object, float alpha, bool raycastable, Clip clip) {
        if (!object.ActiveSelf()) return;
        // A node that only groups others has nothing of its own to look up.
        if (object.Components().empty()) {
            if (skipInvisible && alpha <= 0) return;
            children(object, alpha, raycastable, clip);
            return;
        }
        applyGroups(object, alpha, raycastable);
        if (skipInvisible && alpha <= 0) return;
        object.ForEachComponentOfType<Graphic>([&](Graphic& graphic) {
            if (graphic.Enabled()) visit(GraphicVisit{graphic, alpha, raycastable, clip.clipped, clip.min, clip.max});
        });
        clip = clipForChildren(object, clip);
        children(object, alpha, raycastable, clip);
        if (const DrawPortal* portal = portalOf(object); portal && !inPortal) {
            clip.Narrow(object.Transform());
            inPortal = true;
            for (GameObject* source : portal->Sources()) {
                if (source->ActiveInHierarchy() && !isWithin(source, object)) node(*source, alpha, raycastable, clip);
            }
            inPortal = false;
        }
    }

    // By index: a visitor may create objects, which then wait for the next walk. A switched-off child,
    // which hides everything below it, is passed over without a call.
    void children(const GameObject& object, float alpha, bool raycastable, const Clip& clip) {
        const std::size_t count = object.ChildCount();
        for (std::size_t i = 0; i < count && i < object.ChildCount(); ++i) {
            const GameObject& child = *object.Children()[i];
            if (child.ActiveSelf()) node(child, alpha, raycastable, clip);
        }
    }
};

// The drawing walk run backwards (front to back) for one point, ending at the first graphic hit. It
// enters no subtree that no hit can come from: one that a canvas group makes transparent to the
// pointer, or one whose clip leaves the point out (clips only narrow further down).
struct HitWalk {
    Vec2 point;
    bool inPortal = false;

    Graphic* node(const GameObject& object, bool raycastable, const Clip& clip) {
        if (!object.ActiveSelf()) return nullptr;
        // Many nodes only group others: with no components there is nothing of theirs to look up.
        if (object.Components().empty()) {
            return raycastable && clip.Inside(point) ? childHit(object, raycastable, clip) : nullptr;
        }
        object.ForEachComponentOfType<CanvasGroup>([&](const CanvasGroup& group) {
            raycastable = raycastable && (!group.Enabled() || group.BlocksRaycasts());
        });
        if (!raycastable || !clip.Inside(point)) return nullptr;
        // Most of the tree is leaves: the clip for children is found only where there are any.
        const DrawPortal* portal = inPortal ? nullptr : portalOf(object);
        if (portal || object.ChildCount() > 0) {
            const Clip inside = clipForChildren(object, clip);
            if (portal) {
                Clip portalClip = inside;
                portalClip.Narrow(object.Transform());
                inPortal = true;
                const std::vector<GameObject*> sources = portal->Sources();
                Graphic* hit = nullptr;
                for (auto it = sources.rbegin(); it != sources.rend() && !hit; ++it) {
                    if ((*it)->ActiveInHierarchy() && !isWithin(*it, object)) hit = node(**it, raycastable, portalClip);
                }
                inPortal = false;
                if (hit) return hit;
            }
            if (Graphic* hit = childHit(object, raycastable, inside)) return hit;
        }
        Graphic* hit = nullptr;
        object.ForEachComponentOfType<Graphic>([&](Graphic& graphic) {
            if (graphic.Enabled() && graphic.RaycastTarget() && graphic.Contains(point)) hit = &graphic;  // last on top
        });
        return hit;
    }

    // The children front to back. Nothing in this walk changes the tree, and a switched-off child, which
    // hides everything below it, is passed over here: nearly half of the tree is switched off.
    Graphic* childHit(const GameObject& object, bool raycastable, const Clip& clip) {
        const auto& children = object.Children();
        for (std::size_t i = children.size(); i-- > 0;) {
            const GameObject& child = *children[i];
            if (!child.ActiveSelf()) continue;
            if (Graphic* hit = node(child, raycastable, clip)) return hit;
        }
        return nullptr;
    }
};

}  // namespace

void ForEachGraphic(bool skipInvisible, const std::function<void(const GraphicVisit&)>& visit) {
    Walk walk{skipInvisible, visit};
    for (const GameObject* root : canvasesInOrder()) walk.node(*root, 1, true, {});
}

Graphic* TopRaycastTargetAt(Vec2 canvasPoint) {
    const std::vector<const GameObject*> roots = canvasesInOrder();
    HitWalk walk{canvasPoint};
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (Graphic* hit = walk.node(**it, true, {})) return hit;
    }
    return nullptr;
}

}  // namespace engine
