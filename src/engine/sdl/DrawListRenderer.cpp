/*
 * Draws a DrawList through SDL's renderer in one fixed order, later drawing covering earlier. Each
 * command goes either to the text painter or, as triangles with an optional sprite texture, to
 * SDL's geometry call. A clip rectangle lasts for one command only.
 */
#include "engine/sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/ShapeGeometry.h"

namespace engine {
namespace {

// Clamped first, because a value outside 0 to 1 would not fit the byte. 0.5 becomes 127.5 and
// rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer) : _renderer(renderer), _sprites(renderer), _text(renderer) {}

void DrawListRenderer::Render(const DrawList& list) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    for (const DrawCommand& c : list.commands) draw(c);
    drawLetterbox(list.width, list.height);
    for (const DrawCommand& c : list.overlay) draw(c);
    _sprites.Prune();
}

void DrawListRenderer::draw(const DrawCommand& c) {
    if (c.color.a <= 0) return;
    if (c.clipped) {
        // Rounded outwards so that partly covered pixels stay visible: a clip from 10.4 to 20.2
        // starts at 10 and is ceil(10.2) = 11 wide.
        const SDL_Rect clip{static_cast<int>(std::floor(c.clipMin.x)), static_cast<int>(std::floor(c.clipMin.y)),
                            static_cast<int>(std::ceil(c.clipMax.x - std::floor(c.clipMin.x))),
                            static_cast<int>(std::ceil(c.clipMax.y - std::floor(c.clipMin.y)))};
        SDL_RenderSetClipRect(_renderer, &clip);
    }
    if (c.kind == DrawCommand::Kind::Text) {
        _text.Draw(c);
    } else {
        drawRect(c);
    }
    if (c.clipped) SDL_RenderSetClipRect(_renderer, nullptr);
}

void DrawListRenderer::drawRect(const DrawCommand& c) {
    SDL_Texture* texture = c.sprite ? _sprites.Get(c.sprite) : nullptr;
    const SDL_Color tint{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
    std::vector<SDL_Vertex> vertices;
    for (const ShapeVertex& v : BuildShape(c)) {
        vertices.push_back({{v.position.x, v.position.y}, tint, {v.uv.x, v.uv.y}});
    }
    if (vertices.empty()) return;
    // Without an index array SDL takes the vertices three at a time, each three a triangle.
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void DrawListRenderer::drawLetterbox(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The smaller ratio makes the whole design area fit. A 1920 x 1080 window gives 0.5625, so an
    // area of 608 x 1080 with bars of 656 at the left and right.
    const float scale = std::min(width / kDesignWidth, height / kDesignHeight);
    const int areaWidth = static_cast<int>(std::lround(kDesignWidth * scale));
    const int areaHeight = static_cast<int>(std::lround(kDesignHeight * scale));
    const int left = (width - areaWidth) / 2, top = (height - areaHeight) / 2;
    // The right and bottom bars take whatever remains, so an odd pixel lost in halving is still
    // covered: at 1081 x 1920 the left bar is 0 wide and the right one 1.
    const SDL_Rect bars[4] = {{0, 0, left, height},
                              {left + areaWidth, 0, width - left - areaWidth, height},
                              {0, 0, width, top},
                              {0, top + areaHeight, width, height - top - areaHeight}};
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(_renderer, &bar);
    }
}

}  // namespace engine
