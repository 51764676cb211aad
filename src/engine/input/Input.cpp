/*
 * Queues raw input and turns it, once a frame, into polled state and pointer events. The Inject
 * calls only append to the queue; BeginFrame clears the one-frame flags, takes the whole queue and
 * plays it in order. It updates its own state before passing a pointer event to EventSystem, so a
 * handler that polls sees the event it is being called for.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <vector>

#include "engine/SessionTap.h"
#include "engine/Static.h"
#include "engine/Time.h"
#include "engine/input/EventSystem.h"

namespace engine {
namespace {

// F5 must stay the last enumerator: a key added after it would fall outside the bitset, whose test
// and set throw std::out_of_range.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::F5) + 1;

struct State {
    std::vector<InputEvent> queue;
    Vec2 position;
    bool held = false, downThisFrame = false, upThisFrame = false, backThisFrame = false;
    bool backHeld = false, backHeldThisFrame = false;
    std::bitset<kKeyCount> keysThisFrame;
    int width = 0, height = 0;
};

State& state() {
    static Static<State> s(StaticScope::World, "Input");
    return *s;
}

}  // namespace

void Input::InjectPointerDown(Vec2 screen) { state().queue.push_back({InputEvent::Kind::Down, screen}); }
void Input::InjectPointerMove(Vec2 screen) { state().queue.push_back({InputEvent::Kind::Move, screen}); }
void Input::InjectPointerUp(Vec2 screen) { state().queue.push_back({InputEvent::Kind::Up, screen}); }
// Carries no position: BeginFrame uses the pointer's position at that point in the queue, so a
// move queued earlier counts.
void Input::InjectScroll(float wheelSteps) { state().queue.push_back({InputEvent::Kind::Scroll, {}, wheelSteps}); }
void Input::InjectBackKeyDown() { state().queue.push_back({InputEvent::Kind::BackDown, {}}); }
void Input::InjectBackKeyUp() { state().queue.push_back({InputEvent::Kind::BackUp, {}}); }
void Input::InjectBackKey() {
    InjectBackKeyDown();
    InjectBackKeyUp();
}
void Input::InjectKeyDown(KeyCode key) { state().queue.push_back({InputEvent::Kind::Key, {}, 0, key}); }

bool Input::PointerDownThisFrame() { return state().downThisFrame; }
bool Input::PointerUpThisFrame() { return state().upThisFrame; }
bool Input::PointerHeld() { return state().held; }
Vec2 Input::PointerPosition() { return state().position; }
bool Input::BackKeyDown() { return state().backThisFrame; }
bool Input::BackKeyHeld() { return state().backHeldThisFrame; }
bool Input::GetKeyDown(KeyCode key) { return state().keysThisFrame.test(static_cast<std::size_t>(key)); }

void Input::SetScreenSize(int width, int height) {
    state().width = width;
    state().height = height;
}
int Input::ScreenWidth() { return state().width; }
int Input::ScreenHeight() { return state().height; }

bool Input::HasPendingEvents() { return !state().queue.empty(); }

void Input::BeginFrame() {
    State& s = state();
    s.downThisFrame = s.upThisFrame = s.backThisFrame = false;
    // Starts from the key still down from earlier frames. A press and release in one batch leave
    // backHeld false, yet backHeldThisFrame stays true until the next frame.
    s.backHeldThisFrame = s.backHeld;
    s.keysThisFrame.reset();
    // Handlers may inject more (a test driver, say); those wait for the next frame.
    std::vector<InputEvent> events = std::move(s.queue);
    s.queue.clear();
    if (SessionTap* tap = SessionTap::Installed()) tap->FrameInput(Time::FrameCount() + 1, events);
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Down:
                s.position = e.screen;
                // With down and up in one batch, both frame flags end true while held ends false,
                // so polling still sees a quick tap.
                s.held = s.downThisFrame = true;
                EventSystem::PointerDown(e.screen);
                break;
            case InputEvent::Kind::Move:
                s.position = e.screen;
                EventSystem::PointerMove(e.screen);
                break;
            case InputEvent::Kind::Up:
                s.position = e.screen;
                s.held = false;
                s.upThisFrame = true;
                EventSystem::PointerUp(e.screen);
                break;
            case InputEvent::Kind::Scroll: EventSystem::Scroll(s.position, e.wheel); break;
            case InputEvent::Kind::BackDown:
                // A press while the key is already down (a lost release) is no new press.
                if (!s.backHeld) s.backThisFrame = true;
                s.backHeld = s.backHeldThisFrame = true;
                break;
            case InputEvent::Kind::BackUp: s.backHeld = false; break;
            case InputEvent::Kind::Key: s.keysThisFrame.set(static_cast<std::size_t>(e.key)); break;
            case InputEvent::Kind::Resize:
                // The size travels in screen and loses any fraction: 1080.7 becomes 1080.
                s.width = static_cast<int>(e.screen.x);
                s.height = static_cast<int>(e.screen.y);
                break;
        }
    }
}

// Drops queued events and leaves the screen size at 0 until SetScreenSize or a Resize event
// supplies it. The press lives in EventSystem, hence the second reset.
void Input::Reset() {
    state() = State{};
    EventSystem::Reset();
}

}  // namespace engine
