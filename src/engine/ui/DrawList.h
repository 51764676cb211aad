#pragma once
// What one frame shows, as a flat list of draw commands in back-to-front order, in window pixels.
// Widgets produce it (BuildDrawList); a window backend only has to draw it. The headless backend ignores it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Sprite;

// Where a filled image is cut (images with a fill amount: level bars, timers).
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A run of text at one size; a text with <size=N> tags becomes several runs.
struct TextRun {
    std::string text;
    float size = 40;  // pixels
};

struct DrawCommand {
    enum class Kind { Rect, Text } kind = Kind::Rect;
    // The rectangle's corners in window pixels (y down): bottom-left, top-left, top-right, bottom-right.
    Vec2 corners[4];
    float rotation = 0;                    // degrees, clockwise on screen
    Color color{};                         // final colour, with every canvas group's alpha multiplied in
    std::shared_ptr<const Sprite> sprite;  // null: a plain coloured rectangle
    float cornerRadius = 0;                // pixels; rounded panels
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;       // 0..1 of the rectangle shown
    bool fillFromEnd = false;   // right-to-left / top-to-bottom
    std::vector<TextRun> runs;  // Kind::Text
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    // Set when the command shows only inside a scroll view's viewport: window pixels, y down.
    bool clipped = false;
    Vec2 clipMin, clipMax;  // top-left, bottom-right
};

struct DrawList {
    int width = 0, height = 0;  // window pixels
    std::vector<DrawCommand> commands;
    // Drawn after everything else (debug overlays).
    std::vector<DrawCommand> overlay;
};

}  // namespace engine
