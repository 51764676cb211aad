#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/sdl/ControllerRumble.h"
#include "engine/sdl/DrawListRenderer.h"
#include "engine/sdl/DriverWarmup.h"
#include "engine/sdl/ImGuiOverlay.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/ui/BuildDrawList.h"
#include "engine/video/AudioOutput.h"

namespace engine {
namespace {

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

long long millisecondsSince(std::chrono::steady_clock::time_point& since) {
    const auto now = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count();
    since = now;
    return ms;
}

}  // namespace

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { Close(); }

SDL_Renderer* SdlBackend::createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A machine without EGL still has OpenGL through GLX.
    if (!renderer && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    // Machines without a GPU (and virtual displays) still get a picture.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

bool SdlBackend::Open(int width, int height, const std::string& title) {
    if (IsOpen()) return true;
    if (!openWindow(width, height, title)) return false;
    _renderer = createRenderer(_window);
    return finishOpening();
}

bool SdlBackend::Start(int width, int height, const std::string& title) {
    if (IsOpen()) return true;
    if (!openWindow(width, height, title)) return false;
    // The renderer is made on a thread of its own while the game boots, and handed over: its OpenGL
    // context is let go there and taken up by the first drawing call here. Until then nothing here calls
    // SDL's video, whose window the renderer remakes for OpenGL.
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSizeInPixels(_window, &pixelsWide, &pixelsHigh);
    Input::SetScreenSize(pixelsWide, pixelsHigh);
    _startingRenderer = std::async(std::launch::async, [window = _window] {
        SDL_Renderer* renderer = createRenderer(window);
        if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window, nullptr);
        return renderer;
    });
    _overlay = std::make_unique<ImGuiOverlay>();
    _lastFrame = std::chrono::steady_clock::now();
    return true;
}

bool SdlBackend::openWindow(int width, int height, const std::string& title) {
    // Most of a start's wait is here, in SDL's and the graphics driver's own start: the log says where.
    _opening = std::chrono::steady_clock::now();
    auto step = _opening;
    if (DriverWarmup::Helps()) _warmup = std::make_unique<DriverWarmup>();
    // OpenGL on X11 through EGL, the interface the warm-up has already loaded, rather than GLX: on Mesa the
    // renderer starts in about half the time, without GLX's visuals and configurations asked of the X
    // server. The user's environment still decides when it names a choice.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    // SDL's OpenGL renderer otherwise compiles a dozen shader programs as it starts, most of them for the
    // video formats (YUV, NV12) the game never draws; its fixed-function path draws the same pictures, and
    // the driver makes the few programs they need at the first draw.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SdlBackend>> cannot start SDL video: ") + SDL_GetError());
        _warmup.reset();
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("SdlBackend>> cannot start SDL_ttf: ") + TTF_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _warmup.reset();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    _videoMs = millisecondsSince(step);
    const std::string& caption = title.empty() ? Application::Title() : title;
    _window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    _windowMs = millisecondsSince(step);
    if (!_window) {
        Log::Error(std::string("SdlBackend>> cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    _windowOpened = step;
    return true;
}

bool SdlBackend::finishOpening() {
    if (_startingRenderer.valid()) _renderer = _startingRenderer.get();
    auto step = _windowOpened;
    const auto renderer = millisecondsSince(step);
    if (_warmup) _warmup->Release();
    if (!_renderer) {
        Log::Error(std::string("SdlBackend>> cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    _painter = std::make_unique<DrawListRenderer>(_renderer);
    if (!_overlay) _overlay = std::make_unique<ImGuiOverlay>();
    _overlay->Attach(_window, _renderer);
    AudioOutput::SetDeviceOpener([this] { _audio = std::make_unique<SdlAudioDevice>(); });
    Clipboard::SetBackend({[] {
                               char* text = SDL_GetClipboardText();
                               std::string copy = text ? text : "";
                               SDL_free(text);
                               return copy;
                           },
                           [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
    _focused = true;
    _minimized = false;
    _framesRun = 0;
    updateScreenSize();
    _lastFrame = std::chrono::steady_clock::now();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    auto since = _opening;
    Log::Info("SdlBackend>> window open in " + std::to_string(millisecondsSince(since)) + " ms: SDL video " +
              std::to_string(_videoMs) + ", window " + std::to_string(_windowMs) + ", renderer (" +
              (info.name ? info.name : "?") + ") " + std::to_string(renderer));
    return true;
}

bool SdlBackend::rendererUp() {
    if (!_startingRenderer.valid()) return _renderer != nullptr;
    if (finishOpening()) return true;
    // Too late to run headless instead: the game ends, through its quit as ever.
    Application::Quit();
    return false;
}

void SdlBackend::Close() {
    if (_startingRenderer.valid()) _renderer = _startingRenderer.get();
    _warmup.reset();
    if (!_window) return;
    _rumble.reset();
    AudioOutput::SetDeviceOpener({});
    _audio.reset();
    Clipboard::SetBackend({});
    _overlay.reset();
    _painter.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    _renderer = nullptr;
    _window = nullptr;
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out also lets SDL drop what it started on its own (its D-Bus connection).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool SdlBackend::OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void SdlBackend::updateScreenSize() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    Input::SetScreenSize(width, height);
}

void SdlBackend::updatePause() { Application::SetPaused(!_focused || _minimized); }

void SdlBackend::handle(const SDL_Event& e) {
    if (_overlay && _overlay->Handle(e)) return;
    if (_rumble) _rumble->Handle(e);
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::InjectPointerDown({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::InjectPointerUp({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION: Input::InjectPointerMove({float(e.motion.x), float(e.motion.y)}); break;
        case SDL_MOUSEWHEEL:
            Input::InjectScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            break;
        // The key's held state is what counts: repeats while it is held add nothing.
        case SDL_KEYDOWN:
            if (!e.key.repeat && isBackKey(e.key.keysym.sym)) Input::InjectBackKeyDown();
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F5) Input::InjectKeyDown(KeyCode::F5);
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) Input::InjectBackKeyUp();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _minimized = true;
            updatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _minimized = false;
            updatePause();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A key released in another window never reaches this one.
                    Input::InjectBackKeyUp();
                    _focused = false;
                    updatePause();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focused = true;
                    updatePause();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    updatePause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    _minimized = false;
                    updatePause();
                    break;
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlBackend::RunFrame() {
    if (!IsOpen()) return;
    const auto start = std::chrono::steady_clock::now();
    if (_startingRenderer.valid()) {
        bootFrame(start);
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // Every frame rather than on resize events: it also survives an Input::Reset between frames.
    updateScreenSize();

    World::Get().Frame(std::chrono::duration<double>(start - _lastFrame).count());
    _lastFrame = start;
    draw();

    // The window's first frame is not slept out: the boot's first answers (the A/B download) are due
    // by its end, and the game scene shows a frame sooner for it.
    const int rate = Time::TargetFrameRate();
    if (rate > 0 && _framesRun++ > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / rate));
}

// While the renderer starts, the game's frames run undrawn at their pace and without the window's events
// (the renderer remakes the window), and the first is drawn as soon as the renderer is up: the boot's
// frames and the game scene's building no longer wait behind the graphics driver's start.
void SdlBackend::bootFrame(std::chrono::steady_clock::time_point start) {
    World::Get().Frame(std::chrono::duration<double>(start - _lastFrame).count());
    _lastFrame = start;
    const int rate = Time::TargetFrameRate();
    const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(rate > 0 ? 1.0 / rate : 0));
    if (_startingRenderer.wait_until(due) != std::future_status::ready) return;
    if (!rendererUp()) return;
    _lastFrame = start;
    // The frame just run is the window's first picture; the next one is paced as ever.
    draw();
    _framesRun = 1;
}

void SdlBackend::StepFrame(double delta) {
    if (!IsOpen() || !rendererUp()) return;
    const auto start = std::chrono::steady_clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    updateScreenSize();
    const bool waiting = Http::InFlight() > 0;
    World::Get().Frame(delta);
    if (waiting) std::this_thread::sleep_until(start + std::chrono::duration<double>(delta));
    _lastFrame = std::chrono::steady_clock::now();
}

void SdlBackend::Redraw() {
    if (!IsOpen() || !rendererUp()) return;
    updateScreenSize();
    draw();
}

void SdlBackend::draw() {
    _frame.commands.clear();
    _frame.overlay.clear();
    SDL_GetRendererOutputSize(_renderer, &_frame.width, &_frame.height);
    if (drawListProvider) {
        drawListProvider(_frame);
    } else {
        BuildDrawList(_frame);
    }
    _painter->Render(_frame);
    _overlay->Draw();
    SDL_RenderPresent(_renderer);
    // Game controllers are looked for once the window's first picture is up: starting SDL's controllers
    // (udev's scan of the machine's devices) held that picture back.
    if (!_rumble) _rumble = std::make_unique<ControllerRumble>();
    // How long a start takes to show the game is measured from this line.
    if (SceneManager::LoadCount() != _scenesShown) {
        _scenesShown = SceneManager::LoadCount();
        Log::Info("SdlBackend>> first frame of the scene " + SceneManager::ActiveSceneName() + " shown");
    }
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    if (!IsOpen() || !rendererUp()) return false;
    // After a present the back buffer's content is undefined, so the last frame is drawn again.
    _painter->Render(_frame);
    _overlay->Redraw();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), width * 3) != 0) {
        Log::Error(std::string("SdlBackend>> cannot read the window's pixels: ") + SDL_GetError());
        return false;
    }
    if (!WritePng(pngPath, width, height, pixels.data())) {
        Log::Error("SdlBackend>> cannot write " + pngPath);
        return false;
    }
    return true;
}

}  // namespace engine
