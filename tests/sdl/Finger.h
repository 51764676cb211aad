#pragma once
// The mouse as the player's finger on the real window: every event goes through SDL's own queue and
// waits for the next frame, as a real one would. Points are canvas points.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Math.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"

namespace engine::test {

class Finger {
public:
    explicit Finger(SdlBackend& window) : _window(window) {}

    void Press(Vec2 canvasPoint) { button(SDL_MOUSEBUTTONDOWN, canvasPoint); }
    void Release(Vec2 canvasPoint) { button(SDL_MOUSEBUTTONUP, canvasPoint); }
    void MoveTo(Vec2 canvasPoint) {
        const SDL_Point at = pixel(canvasPoint);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = at.x;
        e.motion.y = at.y;
        push(e);
    }
    void Tap(Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }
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
    void button(Uint32 type, Vec2 canvasPoint) {
        const SDL_Point at = pixel(canvasPoint);
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        push(e);
    }
    void push(SDL_Event& e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        _window.RunFrame();
    }

    SdlBackend& _window;
};

}  // namespace engine::test
