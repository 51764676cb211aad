#pragma once
// A backend with a real window, as the binary drives it. The one implementation (SDL, with the debug
// overlay) lives in the plugin tunnelworks-window.so, loaded only when a window is to open, so that a
// headless run maps none of the window's libraries.
#include <memory>
#include <string>

namespace engine {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // The plugin's backend, not yet open; null, with the reason in `error`, when the plugin is missing or
    // does not load.
    static std::unique_ptr<WindowBackend> Load(std::string& error);
    // A display to open a window on is named (DISPLAY or WAYLAND_DISPLAY); whether it answers, Open tells.
    static bool DisplayNamed();

    // Opens the window and tells Input its size; false (with a logged error) when it cannot. The title is
    // the application's (Application::SetName) unless given.
    virtual bool Open(int width, int height, const std::string& title) = 0;
    // Opens the window as Open does but returns while its renderer still starts: RunFrame runs the game's
    // frames undrawn until it is up and draws the first frame as soon as it is; the other calls wait for
    // it. For a game that has its own start to make meanwhile.
    virtual bool Start(int width, int height, const std::string& title) = 0;
    // One frame at the game's own pace: events, World::Frame with the real time since the last, drawing,
    // pacing to Time::TargetFrameRate().
    virtual void RunFrame() = 0;
    // One frame of exactly `delta` seconds as fast as the machine allows, undrawn.
    virtual void StepFrame(double delta) = 0;
    // Draws the world as it stands and presents it, without running a frame.
    virtual void Redraw() = 0;
    // The last frame as a PNG file of the window's pixel size.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual void Close() = 0;
    // The system's URL handler (a browser, the store app), for Application::SetUrlHandler.
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace engine
