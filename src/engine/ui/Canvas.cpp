/*
 * Converts between window pixels and the fixed canvas units, and pins a root canvas to the design
 * rectangle. Both conversions derive size, scale and letterbox margin afresh on each call, so they
 * follow a resized window and stay inverses of each other.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Margin in pixels on each side of the fitted rectangle: a 1920 x 1920 window has scale 1, so x
// gets (1920 - 1080) / 2 = 420 and y gets 0.
Vec2 letterboxOffset(Vec2 screen, float scale) {
    return {(screen.x - Canvas::kDesignWidth * scale) / 2, (screen.y - Canvas::kDesignHeight * scale) / 2};
}

}  // namespace

Vec2 Canvas::ScreenSize() {
    const int w = Input::ScreenWidth(), h = Input::ScreenHeight();
    // The fallback gives scale 1 and keeps the divisor in ScreenToCanvas above zero.
    if (w <= 0 || h <= 0) return {kDesignWidth, kDesignHeight};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Canvas::ScaleFactor() {
    const Vec2 screen = ScreenSize();
    return std::min(screen.x / kDesignWidth, screen.y / kDesignHeight);
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
    const Vec2 size = ScreenSize();
    const float s = ScaleFactor();
    const Vec2 offset = letterboxOffset(size, s);
    return {(screen.x - offset.x) / s, (size.y - screen.y - offset.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) {
    const Vec2 size = ScreenSize();
    const float s = ScaleFactor();
    const Vec2 offset = letterboxOffset(size, s);
    return {offset.x + canvas.x * s, size.y - (offset.y + canvas.y * s)};
}

void Canvas::Awake() {
    if (gameObject().Parent()) return;  // a nested canvas is laid out by its parent
    RectTransform& t = transform();
    t.sizeDelta = {kDesignWidth, kDesignHeight};
    t.pivot = {0.5f, 0.5f};
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.localPosition = {kDesignWidth / 2, kDesignHeight / 2, 0};
    t.localScale = {1, 1, 1};
    t.localRotation = 0;
}

}  // namespace engine
