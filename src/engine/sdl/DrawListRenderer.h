#pragma once
// Draws one frame's DrawList into the renderer's back buffer: the commands back to front, black bars
// where the window is wider or taller than the portrait design area, then the overlay on top of both.
// Does not present.
#include <memory>

#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextPainter.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;

namespace engine {

class DrawListRenderer {
public:
    static constexpr float kDesignWidth = 1080, kDesignHeight = 1920;

    explicit DrawListRenderer(SDL_Renderer* renderer);

    void Render(const DrawList& list);

private:
    void draw(const DrawCommand& command);
    void drawRect(const DrawCommand& command);
    void drawLetterbox(int width, int height);

    SDL_Renderer* _renderer;
    SpriteTextures _sprites;
    TextPainter _text;
};

}  // namespace engine
