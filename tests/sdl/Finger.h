/*
 * Converts canvas points to window pixels and pushes them as mouse events to one SdlBackend, which
 * is held by reference and must outlive the Finger.
 */
#pragma once
// The mouse as the player's finger on the real window (SdlEvents.h), in canvas points.
#include <SDL.h>

#include "engine/Math.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "sdl/SdlEvents.h"

namespace engine::test {

class Finger {
public:
    explicit Finger(SdlBackend& window) : _window(window) {}

    void Press(Vec2 canvasPoint) { PushButton(_window, SDL_MOUSEBUTTONDOWN, pixel(canvasPoint)); }
    void Release(Vec2 canvasPoint) { PushButton(_window, SDL_MOUSEBUTTONUP, pixel(canvasPoint)); }
    void MoveTo(Vec2 canvasPoint) { PushMotion(_window, pixel(canvasPoint), SDL_BUTTON_LMASK); }
    void Tap(Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }
    // Moves start at 1 because the press is already at `from`: 8 moves over 400 points step by 50
    // and end exactly on `to`. With 0 moves only the press and release are sent.
    void Drag(Vec2 from, Vec2 to, int moves) {
        Press(from);
        for (int i = 1; i <= moves; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / moves));
        Release(to);
    }

private:
    static SDL_Point pixel(Vec2 canvasPoint) {
        const Vec2 screen = Canvas::CanvasToScreen(canvasPoint);
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }

    SdlBackend& _window;
};

}  // namespace engine::test
