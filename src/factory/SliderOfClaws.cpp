/*
 * Drag speed over an area becomes a force between 0 and 1 for the claws. Awake converts the
 * full-force distance from screen heights to pixels, Update adds up frame time while the pointer
 * is down, and each drag event divides its movement by that time, passes the force on and starts
 * the count again.
 */
#include "factory/SliderOfClaws.h"

#include <limits>

#include "core/GDAnts.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "factory/ClawsMover.h"
#include "factory/FactoryServices.h"

namespace {
constexpr int kTutorialCounterLimit = 1000;
}

void SliderOfClaws::Awake() {
    _lengthScrollForMaxForceInPixels =
        static_cast<int>(_lengthScrollForMaxForceInHeightScreenK * engine::Canvas::ScreenSize().y);
}

void SliderOfClaws::Update() { PassFrames(1); }

// Only the next drag reads the time since the last one.
long long SliderOfClaws::FramesToPass() const { return std::numeric_limits<long long>::max(); }

void SliderOfClaws::PassFrames(long long frames) {
    if (!_touching) return;
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    for (long long frame = 0; frame < frames; ++frame) _dt += dt;
}

void SliderOfClaws::OnPointerDown(const engine::PointerEventData&) {
    _touching = true;
    _dt = 0;
}

void SliderOfClaws::OnPointerUp(const engine::PointerEventData&) { _touching = false; }

void SliderOfClaws::OnDrag(const engine::PointerEventData& event) {
    _touching = true;
    const float pixels = event.screenDelta.Length();
    // Two drag events within one frame leave no time between them: any movement then counts as full force.
    float k = 1;
    // On a screen 1000 pixels high the full-force distance is 800. A move of 40 pixels in 0.1 s is
    // 400 pixels per second, so k is 0.5, which is just too slow to count as a slide below.
    if (_dt > 0 && _lengthScrollForMaxForceInPixels > 0)
        k = factory::Clamp01(pixels / _dt / static_cast<float>(_lengthScrollForMaxForceInPixels));
    else if (pixels <= 0)
        k = 0;
    if (auto* claws = _claws.get()) claws->AddForce01(k);
    auto& data = GDAnts::Data();
    if (k > 0.5f && data.TutorialCounterSlides < kTutorialCounterLimit) ++data.TutorialCounterSlides;
    _dt = 0;
}
