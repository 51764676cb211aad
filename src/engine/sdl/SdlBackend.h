#pragma once
// The backend with a real window: a resizable portrait window, the mouse as the one pointer, Escape (and
// Android's back key) as the back key, focus and minimising as the application's pause, the debug
// windows of the overlay pass (Dear ImGui) over the game, and a frame loop paced to
// Time::TargetFrameRate(). The binary reaches it through the window plugin (WindowPlugin.cpp); the game
// never sees SDL.
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/WindowBackend.h"
#include "engine/ui/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class DrawListRenderer;
class ImGuiOverlay;
class ControllerRumble;
class DriverWarmup;
class SdlAudioDevice;

class SdlBackend : public WindowBackend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and tells Input its size; false (with a logged error) when SDL cannot.
    // The title is the application's (Application::SetName) unless given.
    bool Open(int width = 540, int height = 960, const std::string& title = {}) override;
    // Opens the window and returns while its renderer starts (see bootFrame).
    bool Start(int width, int height, const std::string& title) override;
    bool IsOpen() const { return _window != nullptr; }

    // One frame: window events into Input and Application, World::Frame with the real time since the
    // previous frame, the frame's DrawList drawn, the overlay pass, present, then sleep out the frame's
    // share of the target frame rate (none when it is 0 or less, nor after the window's first frame).
    // After Start, until the renderer is up, the frames run undrawn (see bootFrame).
    void RunFrame() override;
    // One frame of exactly `delta` seconds as fast as the machine allows: window events, World::Frame,
    // no drawing and no pacing (Redraw shows where it stands). While HTTP requests are out the frame
    // lasts its length in real time, as a headless fast-forward frame does, so a network wait costs the
    // same game time. A run of such frames ends where the same run headless ends.
    void StepFrame(double delta) override;
    // Draws the world as it stands and presents it, without running a frame: for tests that step the
    // world by exact frames themselves and want to see the result.
    void Redraw() override;

    // The last frame as a PNG file of the window's pixel size.
    bool SaveScreenshot(const std::string& pngPath) override;

    void Close() override;

    // The program's main installs it as the URL handler; tests never do, so no test opens a browser.
    bool OpenUrl(const std::string& url) override;

    // Fills each frame's DrawList in place of the canvases' BuildDrawList (window size already set).
    std::function<void(DrawList&)> drawListProvider;

private:
    static SDL_Renderer* createRenderer(SDL_Window* window);
    bool openWindow(int width, int height, const std::string& title);  // SDL's video and the window
    bool finishOpening();  // with the renderer made: the painters, the overlay, the services' hooks
    // Whether the renderer is up, waiting for it if it is still starting.
    bool rendererUp();
    void bootFrame(std::chrono::steady_clock::time_point start);
    void handle(const SDL_Event& event);
    void draw();  // the frame's draw list, the overlay pass, present
    void updateScreenSize();
    void updatePause();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<DrawListRenderer> _painter;
    std::unique_ptr<ImGuiOverlay> _overlay;
    std::unique_ptr<ControllerRumble> _rumble;
    std::unique_ptr<SdlAudioDevice> _audio;
    std::unique_ptr<DriverWarmup> _warmup;         // while the window opens, and until it closes
    std::future<SDL_Renderer*> _startingRenderer;  // valid from Start until the renderer is taken up
    std::chrono::steady_clock::time_point _opening, _windowOpened;
    long long _videoMs = 0, _windowMs = 0;  // for the log of the window's start
    DrawList _frame;                        // kept so that a screenshot can draw the last frame again
    std::chrono::steady_clock::time_point _lastFrame;
    bool _focused = true, _minimized = false;
    long long _framesRun = 0;  // since the window opened
    int _scenesShown = 0;      // SceneManager::LoadCount() at the last first frame logged
};

}  // namespace engine
