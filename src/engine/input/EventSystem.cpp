/*
 * Turns pointer positions into handler calls on the objects under them. PointerDown raycasts and
 * fixes the targets for pointer-up, click and drag; PointerMove and PointerUp work from those
 * choices, so a drag keeps its object wherever the pointer goes. The shared Press record carries
 * them from call to call, and eventAt builds each event from it, so the order of reading and
 * changing that record matters.
 */
#include "engine/input/EventSystem.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Static.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The one press in progress; while down is false, only lastScreen matters, for the next event's
// delta. eligibleForClick is dropped once a drag begins and does not return within the press.
struct Press {
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pressTarget, clickTarget, dragTarget;
    Vec2 pressScreen, lastScreen;
};

Press& press() {
    static Static<Press> p(StaticScope::World, "EventSystem");
    return *p;
}

template <typename Handler>
bool handles(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// The nearest object, from `hit` up through its parents, with a live handler of the kind.
template <typename Handler>
GameObject* handlerAbove(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (handles<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls every live handler of the kind on the object; a handler may destroy or deactivate it.
template <typename Handler, typename Call>
void send(GameObject* object, Call call) {
    if (!object) return;
    // Gathered before calling, as a handler may change the component list being walked; each ref
    // is checked again just before its call.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->Components()) {
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

// Deltas are measured from lastScreen, so call this before lastScreen moves on to the new point.
// pointerPress falls back to the click target when no pointer-down target is set.
PointerEventData eventAt(Vec2 screen, GameObject* current) {
    const Press& p = press();
    PointerEventData e;
    e.screenPosition = screen;
    e.position = Canvas::ScreenToCanvas(screen);
    e.screenDelta = screen - p.lastScreen;
    e.delta = e.position - Canvas::ScreenToCanvas(p.lastScreen);
    e.screenPressPosition = p.pressScreen;
    e.pressPosition = Canvas::ScreenToCanvas(p.pressScreen);
    e.dragging = p.dragging;
    e.pointerPress = p.pressTarget ? p.pressTarget.get() : p.clickTarget.get();
    e.pointerCurrent = current;
    return e;
}

}  // namespace

GameObject* EventSystem::RaycastScreen(Vec2 screen) {
    Graphic* hit = TopRaycastTargetAt(Canvas::ScreenToCanvas(screen));
    return hit ? &hit->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() { return RaycastScreen(Input::PointerPosition()) != nullptr; }

void EventSystem::PointerDown(Vec2 screen) {
    Press& p = press();
    if (p.down) PointerUp(p.lastScreen);  // a lost release: finish the old press first
    GameObject* hit = RaycastScreen(screen);
    p = Press{};
    p.down = true;
    p.eligibleForClick = true;
    p.pressScreen = p.lastScreen = screen;
    p.pressTarget = handlerAbove<IPointerDownHandler>(hit);
    p.clickTarget = handlerAbove<IPointerClickHandler>(hit);
    GameObject* drag = handlerAbove<IDragHandler>(hit);
    // An IDragHandler anywhere above the hit wins over a nearer object that has only
    // IBeginDragHandler.
    p.dragTarget = drag ? drag : handlerAbove<IBeginDragHandler>(hit);
    const PointerEventData e = eventAt(screen, hit);
    std::vector<Ref<GameObject>> observers;
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (handles<IPointerDownObserver>(*o)) observers.emplace_back(o);
    }
    send<IPointerDownHandler>(p.pressTarget.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    for (auto& observer : observers) {
        send<IPointerDownObserver>(observer.get(), [&](IPointerDownObserver& h) { h.OnPointerDownObserved(e); });
    }
}

void EventSystem::PointerMove(Vec2 screen) {
    Press& p = press();
    if (!p.down) {
        p.lastScreen = screen;
        return;
    }
    // Distance is measured from the press point, not the last move: pressed at (100, 100), a move
    // to (106, 108) is exactly 10 pixels away and starts the drag.
    if (!p.dragging && p.dragTarget && (screen - p.pressScreen).Length() >= kDragThreshold) {
        p.dragging = true;
        p.eligibleForClick = false;
        const PointerEventData e = eventAt(screen, nullptr);
        // The press ends where a drag takes over on another object (a tap on a stage becomes a scroll).
        if (p.pressTarget && p.pressTarget != p.dragTarget) {
            send<IPointerUpHandler>(p.pressTarget.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p.pressTarget = nullptr;
        }
        send<IBeginDragHandler>(p.dragTarget.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (p.dragging) {
        const PointerEventData e = eventAt(screen, nullptr);
        send<IDragHandler>(p.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
    p.lastScreen = screen;
}

void EventSystem::PointerUp(Vec2 screen) {
    Press& p = press();
    if (!p.down) return;
    // A release at a new point counts as a move first, so a quick flick past the threshold becomes
    // a drag, not a click; the release event then has a zero delta.
    if (screen != p.lastScreen) PointerMove(screen);
    GameObject* hit = RaycastScreen(screen);
    const PointerEventData e = eventAt(screen, hit);
    // Copied, then cleared before the handlers run, so a press begun by a handler is not wiped
    // afterwards. The event is built earlier still, as it needs the old press.
    const Press ended = p;
    p = Press{};
    p.lastScreen = screen;
    send<IPointerUpHandler>(ended.pressTarget.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Both ends must resolve to the same click handler, so pressing one plain child of a button
    // and releasing on another still clicks.
    if (ended.eligibleForClick && ended.clickTarget &&
        ended.clickTarget.get() == handlerAbove<IPointerClickHandler>(hit)) {
        send<IPointerClickHandler>(ended.clickTarget.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (ended.dragging) {
        send<IEndDragHandler>(ended.dragTarget.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
}

void EventSystem::Scroll(Vec2 screen, float wheelSteps) {
    GameObject* hit = RaycastScreen(screen);
    PointerEventData e = eventAt(screen, hit);
    e.scrollDelta = wheelSteps;
    send<IScrollHandler>(handlerAbove<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::Reset() { press() = Press{}; }

}  // namespace engine
