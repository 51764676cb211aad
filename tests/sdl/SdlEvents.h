#pragma once
// Input for the real window as a player gives it: every event goes through SDL's own queue and is taken
// in by the frame that follows it, as a real one would. Points are window pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/SdlBackend.h"

namespace engine::test {

inline void PushEvent(SdlBackend& window, SDL_Event& e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    window.RunFrame();
}

// A left-button press (SDL_MOUSEBUTTONDOWN) or release (SDL_MOUSEBUTTONUP).
inline void PushButton(SdlBackend& window, Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    PushEvent(window, e);
}

// The pointer moving to `at` with `buttons` (an SDL_BUTTON_*MASK) held.
inline void PushMotion(SdlBackend& window, SDL_Point at, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = buttons;
    e.motion.x = at.x;
    e.motion.y = at.y;
    PushEvent(window, e);
}

}  // namespace engine::test
