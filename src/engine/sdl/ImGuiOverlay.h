#pragma once
// Dear ImGui over the game's picture: the debug windows that components draw in their overlay pass
// (Component::OnOverlay), one ImGui frame per game frame, drawn after the game's own pass.
//
// It decides who gets the pointer: a press that lands on an ImGui window (as drawn in the last frame)
// belongs to the overlay until it is released, and the game never sees it; every other press, and the
// moves and release that follow it, go to the game. Keys reach the game unless an ImGui text field is
// being typed in. The pointer ImGui sees is the one the window's events tell, so pushed events count
// the same as the hardware's.
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct ImGuiContext;

namespace engine {

class ImGuiOverlay {
public:
    // ImGui's own start, its font painted: no window is needed yet.
    ImGuiOverlay();
    ~ImGuiOverlay();
    // Ties it to the window and its renderer; call once, before the other calls.
    void Attach(SDL_Window* window, SDL_Renderer* renderer);
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // Hands the event to ImGui; true when the game must not see it.
    bool Handle(const SDL_Event& event);
    // One ImGui frame around the world's overlay pass, drawn into the renderer's back buffer.
    void Draw();
    // The last frame's windows again (a screenshot draws the last frame twice).
    void Redraw();

private:
    struct Box {
        float left, top, right, bottom;
    };
    bool overWindow(float x, float y) const;
    void track(float x, float y);

    ImGuiContext* _context = nullptr;
    bool _attached = false;
    std::vector<Box> _windows;  // the windows drawn in the last frame, in window pixels
    bool _ownsPress = false;    // the press in progress began on one of them
    float _x = -1, _y = -1;     // the pointer as the events tell it
    bool _held = false, _pressedSinceFrame = false;
};

}  // namespace engine
