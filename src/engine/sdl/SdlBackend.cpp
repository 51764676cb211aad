#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
#include "engine/sdl/ImGuiOverlay.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/ui/BuildDrawList.h"
#include "engine/video/AudioOutput.h"

namespace engine {
namespace {

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(int width, int height, const std::string& title) {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SdlBackend>> cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("SdlBackend>> cannot start SDL_ttf: ") + TTF_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const std::string& caption = title.empty() ? Application::Title() : title;
    _window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (_window) {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        // Machines without a GPU (and virtual displays) still get a picture.
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        Log::Error(std::string("SdlBackend>> cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    _painter = std::make_unique<DrawListRenderer>(_renderer);
    _overlay = std::make_unique<ImGuiOverlay>(_window, _renderer);
    _rumble = std::make_unique<ControllerRumble>();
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
    return true;
}

void SdlBackend::Close() {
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

void SdlBackend::StepFrame(double delta) {
    if (!IsOpen()) return;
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
    if (!IsOpen()) return;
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
    // How long a start takes to show the game is measured from this line.
    if (SceneManager::LoadCount() != _scenesShown) {
        _scenesShown = SceneManager::LoadCount();
        Log::Info("SdlBackend>> first frame of the scene " + SceneManager::ActiveSceneName() + " shown");
    }
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    if (!IsOpen()) return false;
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
