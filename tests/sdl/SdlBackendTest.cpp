/*
 * Checks that what SDL reports reaches the engine through the backend. A test queues SDL events or
 * attaches a virtual controller, calls Backend().RunFrame(), and reads the outcome from Input,
 * Application or the recorded rumbles. The order matters: SDL_PushEvent only queues an event, and
 * it is the following frame that takes it in. The audio test works the other way round and asks
 * SDL which subsystems the engine has started.
 */
#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/input/Input.h"
#include "engine/video/AudioOutput.h"
#include "engine/video/AudioSource.h"
#include "sdl/BackendFixture.h"

namespace engine::test {
namespace {

using SdlBackendTest = BackendFixture;

// Returns void because ASSERT_EQ leaves the enclosing function with a plain return. A failed push
// therefore ends this helper but not the test that called it.
void PushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST_F(SdlBackendTest, TheWindowSizeReachesInput) {
    // No frame is run first, so the size must already be known once the fixture is set up.
    EXPECT_EQ(Input::ScreenWidth(), kWidth);
    EXPECT_EQ(Input::ScreenHeight(), kHeight);
}

TEST_F(SdlBackendTest, MouseButtonsArriveAsThePointerOnTheNextFrame) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 120, 340);
    Backend().RunFrame();
    EXPECT_TRUE(Input::PointerDownThisFrame());
    EXPECT_TRUE(Input::PointerHeld());
    // The parentheses round the Vec2 keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 340}));

    PushMouseButton(SDL_MOUSEBUTTONUP, 130, 350);
    Backend().RunFrame();
    EXPECT_TRUE(Input::PointerUpThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{130, 350}));
}

// A game controller plugged in while the game runs rumbles with every haptic pulse: a virtual one here,
// which reports the rumble it is asked for.
TEST_F(SdlBackendTest, AnAttachedGameControllerRumblesWithEachHapticPulse) {
    // Static because the Rumble callback is a plain function pointer: its lambda can capture
    // nothing and reaches only objects with static storage. The list outlives the test, so it is
    // cleared before use.
    static std::vector<std::pair<Uint16, Uint16>> rumbles;
    rumbles.clear();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.Rumble = [](void*, Uint16 low, Uint16 high) {
        rumbles.emplace_back(low, high);
        return 0;
    };
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Backend().RunFrame();  // the backend hears of the new controller
    Haptics::Pulse(0.5f, 0.03);
    ASSERT_EQ(rumbles.size(), 1u);
    // 0.5 * 65535 is 32767.5, which the cast truncates to 32767; a backend that rounded up would
    // fail here.
    EXPECT_EQ(rumbles.front().first, static_cast<Uint16>(0.5f * 0xFFFF));
    SDL_JoystickDetachVirtual(device);
    Backend().RunFrame();
    // Cleared only after the frame that takes in the removal, so that whatever was recorded up to
    // then does not count against the pulse below.
    rumbles.clear();
    Haptics::Pulse(1, 0.03);
    EXPECT_TRUE(rumbles.empty()) << "an unplugged controller is let go";
}

TEST_F(SdlBackendTest, EscapeIsTheBackKey) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Backend().RunFrame();
    EXPECT_TRUE(Input::BackKeyDown());

    // Held: the platform's repeats are no new presses, and the key stays held until it comes up.
    e.key.repeat = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Backend().RunFrame();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::BackKeyHeld());
    // A frame without any key event: the held state has to last by itself, not through repeats.
    Backend().RunFrame();
    EXPECT_TRUE(Input::BackKeyHeld());
    SDL_Event up = e;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    up.key.repeat = 0;
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    Backend().RunFrame();
    // The key is checked after a second frame, so the test leaves open whether the frame of the
    // release still counts as held.
    Backend().RunFrame();
    EXPECT_FALSE(Input::BackKeyHeld());
}

TEST_F(SdlBackendTest, ClosingTheWindowAsksTheGameToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The event is already queued here, which shows that the request comes from the frame and not
    // from the push.
    EXPECT_FALSE(Application::IsQuitRequested());
    Backend().RunFrame();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(SdlBackendTest, LosingFocusOrMinimisingPausesUntilBothAreUndone) {
    struct Step {
        SDL_WindowEventID event;
        bool paused;
    };
    // Focus and minimising are separate reasons to pause. In the last four steps the window is
    // minimised and then loses focus; restoring it removes one reason and the game stays paused,
    // until the regained focus removes the other.
    const Step steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                          {SDL_WINDOWEVENT_MINIMIZED, true},  {SDL_WINDOWEVENT_FOCUS_LOST, true},
                          {SDL_WINDOWEVENT_RESTORED, true},   {SDL_WINDOWEVENT_FOCUS_GAINED, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.event));
        PushWindowEvent(step.event);
        Backend().RunFrame();
        EXPECT_EQ(Application::IsPaused(), step.paused);
    }
}

// The window starts no sound of its own: SDL's audio starts with the first sound a source plays (on this
// machine without a sound card it then gives up, and the sound is dropped as it is headless).
TEST_F(SdlBackendTest, SoundStartsWithTheFirstSoundPlayed) {
    Backend().RunFrame();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Samples are counted over all channels, so this is 64 for each channel.
    source->Queue(std::vector<float>(AudioOutput::kChannels * 64, 0.5f));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a source that does not play asks for no device";
    source->Play();
    source->Queue(std::vector<float>(AudioOutput::kChannels * 64, 0.5f));
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine::test
