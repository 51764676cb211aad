#pragma once
// A small painter for the game's procedural pictures. Shapes are signed distance functions in pixel
// space (y down, pixel centres at +0.5); the pixel's coverage is taken from the distance, which gives soft
// edges without supersampling. Colours are straight RGBA in 0..1, kept premultiplied while painting.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content::art {

struct Pt {
    float x = 0, y = 0;
};

inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// 0xRRGGBB.
constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
            static_cast<float>(rgb & 255) / 255, alpha};
}
Rgba Mix(Rgba a, Rgba b, float t);
// Towards black (amount > 0) keeping the hue, so outlines and shades stay in the family of the fill.
Rgba Shade(Rgba c, float amount);
Rgba Tint(Rgba c, float amount);  // towards white
Rgba WithAlpha(Rgba c, float alpha);

// Solid colour, or a two-colour gradient along a line or out from a centre.
class Paint {
public:
    Paint(Rgba solid) : _c0(solid), _c1(solid) {}  // NOLINT: a colour is the plain paint
    static Paint Linear(Pt from, Rgba c0, Pt to, Rgba c1);
    static Paint Radial(Pt centre, float radius, Rgba inner, Rgba outer);
    Rgba At(float x, float y) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Kind _kind = Kind::Solid;
    Rgba _c0, _c1;
    Pt _p0, _axis;  // linear: start and direction scaled by 1 / length²; radial: centre and (1 / radius, 0)
};

struct Bounds {
    float x0, y0, x1, y1;
};

// Shapes: Distance() < 0 inside, in pixels; Box() encloses the inside.
struct Circle {
    Pt c;
    float r;
    float Distance(float x, float y) const { return length(x - c.x, y - c.y) - r; }
    Bounds Box() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

struct Ellipse {
    Ellipse(Pt centre, float radiusX, float radiusY, float angle = 0);  // angle: radians, clockwise on screen
    Pt c;
    float rx, ry;
    float Distance(float x, float y) const;  // first order: exact enough within an edge's pixel
    float BoundDistance(float x, float y) const;
    Bounds Box() const;

private:
    float normalisedRadius(float x, float y) const;  // 1 on the edge
    float _cos, _sin;
};

struct RoundRect {
    float x0, y0, x1, y1, radius = 0;
    float Distance(float x, float y) const;
    Bounds Box() const { return {x0, y0, x1, y1}; }
};

// A thick line with round ends.
struct Capsule {
    Pt a, b;
    float r;
    float Distance(float x, float y) const;
    Bounds Box() const;
};

struct Ring {
    Pt c;
    float r, width;
    float Distance(float x, float y) const { return std::abs(length(x - c.x, y - c.y) - r) - width / 2; }
    Bounds Box() const { return {c.x - r - width, c.y - r - width, c.x + r + width, c.y + r + width}; }
};

// Any simple polygon (even-odd inside test).
class Polygon {
public:
    Polygon(std::vector<Pt> points);  // NOLINT: a point list reads as the polygon it outlines
    float Distance(float x, float y) const;
    Bounds Box() const { return _box; }

private:
    // Per edge, in separate arrays so the distance loop runs over all edges in step: start, direction,
    // and 1 / |direction|² for the projection onto the edge.
    std::vector<float> _ax, _ay, _dx, _dy, _inverseSq;
    Bounds _box;
};

// Whole picture coverage, for unclipped fills.
struct Everywhere {
    float Distance(float, float) const { return -1e9f; }
};

class Raster {
public:
    // Off: every raster keeps its size and paints nothing, for runs that never show a picture.
    static void SetPainting(bool paint);

    Raster(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Paints the shape grown by `grow` pixels (a negative value shrinks it), seen only inside `clip`.
    template <class Shape, class Clip = Everywhere>
    void Fill(const Shape& shape, const Paint& paint, float grow = 0, const Clip& clip = {});
    // The common cartoon look: an outline of `width` around the shape, the fill inside it.
    template <class Shape>
    void Outlined(const Shape& shape, const Paint& fill, Rgba outline, float width);

    std::uint32_t PixelAt(int x, int y) const;  // straight 0xAARRGGBB
    std::shared_ptr<engine::Sprite> ToSprite(const std::string& name) const;

private:
    void blend(int index, Rgba colour, float coverage);
    int _width, _height;
    std::vector<float> _rgba;  // premultiplied
};

// A distance that never overstates how far a point is from the edge, for deciding which blocks to skip;
// the exact distances serve as they are.
template <class Shape>
float boundDistance(const Shape& shape, float x, float y) {
    return shape.Distance(x, y);
}
inline float boundDistance(const Ellipse& e, float x, float y) { return e.BoundDistance(x, y); }

// Visits the pixels within `reach` of the shape and inside the clip, handing each its distances to the
// shape's and the clip's edges (-1e9 where a whole block lies inside, which needs no distance). Square
// blocks are measured at their centre and skipped, taken whole, or split in four, so only thin bands of
// pixels along the edges are measured one by one.
template <class Shape, class Clip, class Visit>
void forEdgeDistance(const Shape& shape, float reach, const Clip& clip, int width, int height, Visit&& visit) {
    constexpr float kInside = -1e9f;
    const Bounds b = shape.Box();
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - reach - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - reach - 1)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(b.x1 + reach + 1)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(b.y1 + reach + 1)));
    auto block = [&](auto& self, int bx, int by, int size, bool inShape, bool inClip) -> void {
        if (bx >= x1 || by >= y1) return;
        const float half = static_cast<float>(size) / 2;
        const float cx = static_cast<float>(bx) + half, cy = static_cast<float>(by) + half;
        if (size == 1) {
            visit(bx, by, cx, cy, inShape ? kInside : shape.Distance(cx, cy), inClip ? kInside : clip.Distance(cx, cy));
            return;
        }
        const float far = half * 1.4143f + 0.5f;
        if (!inShape) {
            const float d = boundDistance(shape, cx, cy);
            if (d - reach > far) return;
            inShape = d < -far;
        }
        if (!inClip) {
            const float d = boundDistance(clip, cx, cy);
            if (d > far) return;
            inClip = d < -far;
        }
        if (inShape && inClip) {
            for (int y = by; y < std::min(by + size, y1); ++y)
                for (int x = bx; x < std::min(bx + size, x1); ++x)
                    visit(x, y, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, kInside, kInside);
            return;
        }
        const int quarter = size / 2;
        self(self, bx, by, quarter, inShape, inClip);
        self(self, bx + quarter, by, quarter, inShape, inClip);
        self(self, bx, by + quarter, quarter, inShape, inClip);
        self(self, bx + quarter, by + quarter, quarter, inShape, inClip);
    };
    constexpr int kBlock = 16;
    for (int by = y0; by < y1; by += kBlock)
        for (int bx = x0; bx < x1; bx += kBlock) block(block, bx, by, kBlock, false, false);
}

inline float coverageAt(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

template <class Shape, class Clip>
void Raster::Fill(const Shape& shape, const Paint& paint, float grow, const Clip& clip) {
    if (_rgba.empty()) return;
    forEdgeDistance(shape, grow, clip, _width, _height, [&](int x, int y, float px, float py, float d, float dc) {
        const float coverage = coverageAt(d - grow) * coverageAt(dc);
        if (coverage > 0) blend(y * _width + x, paint.At(px, py), coverage);
    });
}

// One distance per pixel serves both the outline ring and the fill.
template <class Shape>
void Raster::Outlined(const Shape& shape, const Paint& fill, Rgba outline, float width) {
    if (_rgba.empty()) return;
    forEdgeDistance(shape, width, Everywhere{}, _width, _height, [&](int x, int y, float px, float py, float d, float) {
        const float outer = coverageAt(d - width), inner = coverageAt(d);
        if (outer <= 0) return;
        if (inner < 1) blend(y * _width + x, outline, outer);
        if (inner > 0) blend(y * _width + x, fill.At(px, py), inner);
    });
}

}  // namespace content::art
