/*
 * Scrolls a content object vertically inside a viewport, with drag, wheel, inertia and a spring at
 * the ends. Pointer handlers move the content at once and set the drag state; LateUpdate then
 * either tracks the drag's speed, or springs back or glides, and reports a changed position.
 * Decisions about the ends rest on extents, which measures content and view in the viewport's
 * units and caches the result until a transform it depends on changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Time.h"

namespace engine {
namespace {

constexpr float kSettled = 0.001f;  // canvas units: closer than this to an end is at the end

// How far content pulled `overshoot` past an end actually moves: less and less the further it goes.
float rubberDelta(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but does not reach it. In a view of 1000, an overshoot of 100
    // gives (1 - 1 / 1.055) * 1000, about 52.
    return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual smooth-damp), so the spring-back neither
// overshoots nor depends on the frame rate.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Compares the side of the target the motion started on with the side it ended on; landing
    // beyond it snaps to the target and stops the spring.
    if ((target - current > 0) == (result > target)) {  // never past the target
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

// Without a viewport of its own the view is this object, so the result is not null.
GameObject* ScrollRect::Viewport() const {
    if (GameObject* v = _viewport.get()) return v;
    return &gameObject();
}

// Records each transform from here to the root, since moving or resizing any ancestor can change
// the measurement. The pointer is part of the record, so a new parent shows up too.
void ScrollRect::appendChain(const RectTransform& from, std::vector<Level>& out) {
    // Comparing bits makes the match exact: -0 and +0 count as different, and a NaN matches
    // itself.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (const RectTransform* t = &from; t;) {
        const Vec3 p = t->localPosition, s = t->localScale;
        out.push_back({t,
                       {bits(p.x), bits(p.y), bits(p.z), bits(t->localRotation), bits(s.x), bits(s.y), bits(s.z),
                        bits(t->sizeDelta.x), bits(t->sizeDelta.y), bits(t->pivot.x), bits(t->pivot.y),
                        bits(t->anchorMin.x), bits(t->anchorMin.y), bits(t->anchorMax.x), bits(t->anchorMax.y)}});
        const GameObject* parent = t->Owner().Parent();
        t = parent ? &parent->Transform() : nullptr;
    }
}

bool ScrollRect::measuredFromThese(const RectTransform& content, const RectTransform& view) const {
    _scratch.clear();
    appendChain(content, _scratch);
    appendChain(view, _scratch);
    if (_scratch == _measuredFrom) return true;
    // The new record replaces the old one before anything is measured, so a caller that gets false
    // must measure and store the result. Swapping keeps both buffers for reuse.
    std::swap(_scratch, _measuredFrom);
    return false;
}

bool ScrollRect::extents(Extents& out) const {
    GameObject* content = _content.get();
    if (!content) return false;
    const RectTransform& view = Viewport()->Transform();
    if (measuredFromThese(content->Transform(), view)) {
        out = _measured;
        return true;
    }
    Vec2 corners[4];
    content->Transform().GetWorldCorners(corners);
    // Takes the lowest and highest of all four corners, because a rotated content has no fixed top
    // corner.
    out.contentMin = out.contentMax = view.InverseTransformPoint(corners[0]).y;
    for (const Vec2& c : corners) {
        const float y = view.InverseTransformPoint(c).y;
        out.contentMin = std::min(out.contentMin, y);
        out.contentMax = std::max(out.contentMax, y);
    }
    const float height = view.Size().y;
    // Local coordinates start at the pivot: height 800 with pivot 0.5 spans -400 to 400.
    out.viewMin = -view.pivot.y * height;
    out.viewMax = out.viewMin + height;
    _measured = out;
    return true;
}

// The signed distance the content must move to be back in range, positive being up. With a view
// from 0 to 800 and long content whose top is at 750, it is 50.
float ScrollRect::overshoot(const Extents& e) {
    if (e.contentMax - e.contentMin <= e.viewMax - e.viewMin) return e.viewMax - e.contentMax;  // short: keep the top
    if (e.contentMax < e.viewMax) return e.viewMax - e.contentMax;
    if (e.contentMin > e.viewMin) return e.viewMin - e.contentMin;
    return 0;
}

float ScrollRect::normalizedPosition(const Extents& e) {
    const float hidden = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    // Content that fits has no range to divide by, so it reports only 1 or 0.
    if (hidden <= 0) return e.viewMin > e.contentMin ? 1.0f : 0.0f;
    // 0 shows the bottom and 1 the top: content from -1200 to 800 in a view from 0 to 800 hides
    // 1200 and gives 1200 / 1200 = 1.
    return (e.viewMin - e.contentMin) / hidden;
}

float ScrollRect::Overshoot() const {
    Extents e;
    return extents(e) ? overshoot(e) : 0;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Extents e;
    return extents(e) ? normalizedPosition(e) : 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Extents e;
    if (!extents(e)) return;
    const float hidden = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    if (hidden <= 0) return;
    // Solves normalizedPosition for the content's lower edge: with the view's lower edge at 0 and
    // 1200 hidden, position 0.5 puts it at -600.
    const float bottom = e.viewMin - std::clamp(position, 0.0f, 1.0f) * hidden;
    moveContent(bottom - e.contentMin);
    _velocity = 0;
}

Vec2 ScrollRect::ContentPosition() const {
    GameObject* content = _content.get();
    return content ? content->Transform().localPosition.xy() : Vec2{};
}

void ScrollRect::moveContent(float dy) {
    // The content is a child of the viewport, so viewport units are its parent's units.
    if (GameObject* content = _content.get()) content->Transform().localPosition.y += dy;
}

void ScrollRect::OnPointerDown(const PointerEventData&) { _velocity = 0; }

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!_content) return;
    _dragging = true;
    _velocity = 0;
    // From where the finger went down, so the content does not lag by the drag threshold.
    _dragStartPointer = Viewport()->Transform().InverseTransformPoint(event.pressPosition).y;
    _dragStartContent = ContentPosition().y;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!_dragging || !_content) return;
    const float pointer = Viewport()->Transform().InverseTransformPoint(event.position).y;
    // Placed from the start of the drag, not from the last event, so the resistance added below
    // does not build up from one event to the next.
    moveContent(_dragStartContent + (pointer - _dragStartPointer) - ContentPosition().y);
    if (const float over = Overshoot(); over != 0) {
        Extents e;
        extents(e);
        // Takes back the part the rubber band withholds: 100 past the end of a 1000 view moves
        // back about 48 and leaves 52.
        moveContent(over - rubberDelta(over, e.viewMax - e.viewMin));
    }
}

// The velocity is kept, so LateUpdate carries the content on from the speed of the drag.
void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& event) {
    if (!_content) return;
    _velocity = 0;
    moveContent(-event.scrollDelta * _scrollSensitivity);
    // The wheel stops dead at an end, with no spring-back.
    moveContent(Overshoot());
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = 0;
    _springVelocity = 0;
    // Stops the first dragged frame after enabling from reading the whole gap as one frame's
    // movement.
    _hasPrevious = false;
}

long long ScrollRect::FramesToPass() const {
    if (!_content) return kEveryFrame;
    if (_dragging || _velocity != 0 || _springVelocity != 0) return 0;
    Extents e;
    extents(e);
    // Frames can be passed only at rest and once the current position has been reported; otherwise
    // LateUpdate still has work to do.
    return overshoot(e) == 0 && normalizedPosition(e) == _lastNormalized ? kEveryFrame : 0;
}

void ScrollRect::LateUpdate() {
    if (!_content) return;
    const float dt = static_cast<float>(Time::UnscaledDeltaTime());
    const float y = ContentPosition().y;
    Extents e{};
    bool measured = false;
    if (dt > 0 && !_dragging) {
        measured = extents(e);
        const float over = overshoot(e);
        if (std::abs(over) >= kSettled) {
            // The overshoot is how far the content must travel, so adding it to the present
            // position gives the spring's goal.
            const float target = y + over;
            moveContent(smoothDamp(y, target, _springVelocity, _elasticity, dt) - y);
            _velocity = _inertia ? _springVelocity : 0;
        } else {
            moveContent(over);  // the last fraction of a spring-back
            _springVelocity = 0;
            if (over != 0 || !_inertia) _velocity = 0;
            // The rate applies per second, so the glide slows equally at any frame rate: two
            // half-second steps multiply to the same factor as one full second.
            _velocity *= std::pow(_decelerationRate, dt);
            // Decay alone would not reach zero, and FramesToPass waits for exactly zero.
            if (std::abs(_velocity) < 1) _velocity = 0;
            moveContent(_velocity * dt);
        }
    } else if (dt > 0 && _dragging && _inertia && _hasPrevious) {
        const float frameVelocity = (y - _previousY) / dt;
        // Blends towards the latest speed to smooth jitter: a 0.02 second frame moves it 20% of
        // the way.
        _velocity = Lerp(_velocity, frameVelocity, dt * 10);
    }
    _previousY = ContentPosition().y;
    _hasPrevious = true;
    // At rest the content has not moved since it was measured (not by a bit: a -0 moved by 0 is +0),
    // and measuring it again, twice a frame, was most of a scroll view's cost.
    const bool unmoved = measured && std::bit_cast<std::uint32_t>(_previousY) == std::bit_cast<std::uint32_t>(y);
    // The extents in e date from before the moves above, so they serve only if the content stayed
    // put; otherwise it is measured again.
    if (const float n = unmoved ? normalizedPosition(e) : VerticalNormalizedPosition(); n != _lastNormalized) {
        _lastNormalized = n;
        _onValueChanged.Invoke(n);
    }
}

}  // namespace engine
