#pragma once
// A vertical scroll view: the content rectangle moves up and down inside the viewport (its own
// rectangle unless set), which also clips what is drawn and hit. Dragging moves the content with the
// pointer, rubber-banded past the ends; on release it keeps its velocity, slowing down, and springs
// back inside the ends. The mouse wheel scrolls too. Runs on unscaled time, as the player's finger does.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    GameObject* Content() const { return _content.get(); }
    void SetContent(GameObject* content) { _content = content; }
    GameObject* Viewport() const;  // its own object unless set
    void SetViewport(GameObject* viewport) { _viewport = viewport; }

    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // Share of the velocity kept after one second.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Roughly the seconds the content takes to spring back inside the ends.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    float ScrollSensitivity() const { return _scrollSensitivity; }  // canvas units per wheel step
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    // 0 shows the bottom of the content, 1 its top. Setting it places the content at once, clamped.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // The content's local position (its scroll offset) and vertical velocity in canvas units.
    Vec2 ContentPosition() const;
    float Velocity() const { return _velocity; }
    void StopMovement() { _velocity = 0; }
    bool IsDragging() const { return _dragging; }
    Event<float>& OnValueChanged() { return _onValueChanged; }  // the normalized position

    // How far the content must move up (positive) or down to sit inside its ends; 0 when it does.
    float Overshoot() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    // At rest (no drag, no movement, inside its ends) a frame changes nothing that a second one would
    // change again, so one frame stands for any number of them.
    long long FramesToPass() const override;
    void PassFrames(long long /*frames*/) override { LateUpdate(); }

private:
    // Content bottom and top, and viewport bottom and top, in the viewport's local units.
    struct Extents {
        float contentMin, contentMax, viewMin, viewMax;
    };
    bool extents(Extents& out) const;
    // What the extents are measured from, transform by transform from the content and from the viewport
    // up to the root: at rest none of it moves, and measuring again would give the same bits.
    struct Level {
        const RectTransform* transform;
        std::array<std::uint32_t, 15> fields;
        bool operator==(const Level&) const = default;
    };
    static void appendChain(const RectTransform& from, std::vector<Level>& out);
    bool measuredFromThese(const RectTransform& content, const RectTransform& view) const;
    static float overshoot(const Extents& e);
    static float normalizedPosition(const Extents& e);
    void moveContent(float dy);

    Ref<GameObject> _content, _viewport;
    Event<float> _onValueChanged;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _elasticity = 0.1f;
    float _scrollSensitivity = 60;
    float _velocity = 0;
    float _springVelocity = 0;
    bool _dragging = false;
    float _dragStartPointer = 0, _dragStartContent = 0;
    float _previousY = 0;
    bool _hasPrevious = false;
    float _lastNormalized = -1;
    mutable std::vector<Level> _measuredFrom, _scratch;
    mutable Extents _measured{};
};

}  // namespace engine
