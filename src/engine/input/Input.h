#pragma once
// Player input as the game sees it. Backends (and tests) inject raw events; the event system routes
// pointer events at the start of the next frame to the top-most target under the pointer, and polled
// state (a pointer pressed this frame, the back key) holds for that one frame.
#include "engine/Math.h"

namespace engine {

// Keys the game asks about besides the back key (a desktop keyboard's; phones have none of them).
enum class KeyCode { F5 };

// One raw event as a backend hands it in; a frame takes in the events queued before it. Resize is the
// window's pixel size changing (width and height in screen).
struct InputEvent {
    enum class Kind : unsigned char { Down, Move, Up, Scroll, BackDown, BackUp, Key, Resize } kind = Kind::Down;
    Vec2 screen;
    float wheel = 0;
    KeyCode key = KeyCode::F5;
};

class Input {
public:
    // Injection, in window pixels (y down). One pointer: the mouse, or the first finger.
    static void InjectPointerDown(Vec2 screen);
    static void InjectPointerMove(Vec2 screen);
    static void InjectPointerUp(Vec2 screen);
    static void InjectScroll(float wheelSteps);  // positive: up (content moves down)
    // The back key: Escape on desktop, the Android back key. InjectBackKey is a press and release.
    static void InjectBackKeyDown();
    static void InjectBackKeyUp();
    static void InjectBackKey();
    static void InjectKeyDown(KeyCode key);  // one press, not its auto-repeat

    // Polled state of the current frame.
    static bool PointerDownThisFrame();
    static bool PointerUpThisFrame();
    static bool PointerHeld();
    static Vec2 PointerPosition();  // window pixels
    static bool BackKeyDown();      // pressed in this frame
    // Down at some moment of this frame: every frame while the key is held, and the frame of a press
    // released before the frame began.
    static bool BackKeyHeld();
    static bool GetKeyDown(KeyCode key);  // pressed in this frame

    // Window size in pixels, set by the backend; the canvas maps the design resolution onto it.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // Called by the world at the start of each frame: routes queued events, refreshes polled state.
    static void BeginFrame();
    // Events injected and not yet routed by BeginFrame.
    static bool HasPendingEvents();
    static void Reset();
};

}  // namespace engine
