/*
 * Keeps one ImGui context, feeds it SDL events and draws its windows through the SDL renderer.
 * Between frames, Handle records the pointer and the left button and tells the caller whether to
 * withhold the event. Draw then gives that recorded state to ImGui, runs the world's overlay pass
 * and stores the rectangles of the drawn windows, against which the next Handle calls test the
 * pointer. Attach must come before Draw, because it starts the two ImGui backends that Draw uses.
 */
#include "engine/sdl/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <filesystem>

#include "engine/World.h"

namespace engine {
namespace {

constexpr float kFontSize = 16;

// The regular DejaVu cut reads best at the small sizes of debug windows; without it ImGui's own font.
std::string findFont() {
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"}) {
        const std::filesystem::path path = std::filesystem::path(folder) / "DejaVuSans.ttf";
        std::error_code error;
        // With an error code passed in, a failed lookup counts as false instead of throwing, and
        // the search moves on to the next folder.
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

}  // namespace

ImGuiOverlay::ImGuiOverlay() {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Window places are the tools' own business; nothing is written beside the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (const std::string font = findFont(); !font.empty()) io.Fonts->AddFontFromFileTTF(font.c_str(), kFontSize);
    // The font's pictures are painted here rather than in the first frame, which a window's start waits for.
    io.Fonts->Build();
}

void ImGuiOverlay::Attach(SDL_Window* window, SDL_Renderer* renderer) {
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    _attached = true;
}

ImGuiOverlay::~ImGuiOverlay() {
    ImGui::SetCurrentContext(_context);
    // The backends exist only after Attach, and they are shut down while the context they belong
    // to is still alive.
    if (_attached) {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(_context);
}

bool ImGuiOverlay::overWindow(float x, float y) const {
    for (const Box& b : _windows) {
        // Right and bottom edges are exclusive: a box from 10 to 110 contains x = 10 but not x =
        // 110.
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
    }
    return false;
}

void ImGuiOverlay::track(float x, float y) {
    _x = x;
    _y = y;
}

bool ImGuiOverlay::Handle(const SDL_Event& e) {
    ImGui::SetCurrentContext(_context);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            track(float(e.button.x), float(e.button.y));
            _held = _pressedSinceFrame = true;
            // Ownership is settled once, at the press, so dragging off the window does not hand
            // the pointer to the game midway.
            _ownsPress = overWindow(_x, _y);
            return _ownsPress;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            track(float(e.button.x), float(e.button.y));
            _held = false;
            const bool owned = _ownsPress;
            _ownsPress = false;
            return owned;
        }
        case SDL_MOUSEMOTION: track(float(e.motion.x), float(e.motion.y)); return _ownsPress;
        case SDL_MOUSEWHEEL:
            // The wheel is tested at the last tracked pointer position.
            if (!overWindow(_x, _y)) return false;
            ImGui_ImplSDL2_ProcessEvent(&e);
            return true;
        case SDL_KEYDOWN: ImGui_ImplSDL2_ProcessEvent(&e); return ImGui::GetIO().WantTextInput;
        case SDL_KEYUP:
            // A release always reaches the game too, so that no key stays held there.
            ImGui_ImplSDL2_ProcessEvent(&e);
            return false;
        default: ImGui_ImplSDL2_ProcessEvent(&e); return false;
    }
}

void ImGuiOverlay::Draw() {
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Set after the SDL backend's NewFrame, which may write the pointer itself, and before
    // ImGui::NewFrame, which reads it. -FLT_MAX tells ImGui there is no pointer, as before the
    // first mouse event, when _x is still -1.
    io.MousePos = _x < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(_x, _y);
    // A press and release between two frames still makes a click.
    io.MouseDown[0] = _held || _pressedSinceFrame;
    _pressedSinceFrame = false;
    ImGui::NewFrame();
    World::Get().CallOverlay();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());

    _windows.clear();
    for (const ImGuiWindow* w : _context->Windows) {
        // A window that takes no mouse input is left out, so presses over it reach the game.
        if (!w->Active || w->Hidden || (w->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_NoMouseInputs)))
            continue;
        _windows.push_back({w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y});
    }
}

void ImGuiOverlay::Redraw() {
    ImGui::SetCurrentContext(_context);
    // The draw data is null until a first frame has been rendered.
    if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplSDLRenderer_RenderDrawData(data);
}

}  // namespace engine
