#pragma once
// The root of a UI tree. Its rectangle is the portrait design resolution (1080 x 1920 units) with its
// bottom-left corner at world (0, 0), so world positions under every canvas are canvas units, y up,
// whatever the window. The window shows that rectangle scaled to fit and centred (letterboxed).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    // Canvases draw in ascending order (later ones on top); equal orders keep creation order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The window in pixels (Input::ScreenWidth/Height), or the design resolution with no window.
    static Vec2 ScreenSize();
    // Window pixels per canvas unit.
    static float ScaleFactor();
    // Window pixels (y down) <-> canvas units (y up).
    static Vec2 ScreenToCanvas(Vec2 screen);
    static Vec2 CanvasToScreen(Vec2 canvas);

protected:
    void Awake() override;

private:
    int _sortingOrder = 0;
};

}  // namespace engine
