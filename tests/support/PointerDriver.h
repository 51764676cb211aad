#pragma once
// Drives the pointer the way a finger would, in canvas units, one headless frame per event, so a test
// reads "tap the stage" or "drag the column up by 300".
#include "engine/Math.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace tw::test {

class PointerDriver {
public:
    static void Press(engine::Vec2 canvasPoint) { inject(&engine::Input::InjectPointerDown, canvasPoint); }
    static void MoveTo(engine::Vec2 canvasPoint) { inject(&engine::Input::InjectPointerMove, canvasPoint); }
    static void Release(engine::Vec2 canvasPoint) { inject(&engine::Input::InjectPointerUp, canvasPoint); }

    static void Tap(engine::Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }

    // Down at from, `frames` even moves to to, up at to.
    static void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 10) {
        Press(from);
        for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
        Release(to);
    }

private:
    static void inject(void (*event)(engine::Vec2), engine::Vec2 canvasPoint) {
        event(engine::Canvas::CanvasToScreen(canvasPoint));
        engine::HeadlessBackend::Step();
    }
};

}  // namespace tw::test
