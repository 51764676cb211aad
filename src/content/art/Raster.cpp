/*
 * Turns distances and colours into pixels. Shape distances and Paint::At feed the Fill and
 * Outlined templates of the header, which call blend for each covered pixel. Colours stay
 * premultiplied in the float buffer until PixelAt divides alpha back out, and a later blend covers
 * earlier ones, so painters work from back to front. ToSprite comes last and copies the finished
 * picture. One flag shared by all rasters decides at construction whether a raster gets a buffer,
 * so it must be set before the rasters it concerns are made.
 */
#include "content/art/Raster.h"

#include <atomic>

namespace content::art {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Clamping first keeps the result within eight bits, so the shifts in PixelAt cannot overlap;
// adding 0.5 rounds to nearest, as 0.5 gives 128.
std::uint32_t byte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// Projects the point onto the line and clamps to the ends, which rounds a capsule's caps. With a
// equal to b, t is 0 and the capsule becomes a circle.
float segmentDistance(float x, float y, Pt a, Pt b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    const float t = lengthSq > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return length(x - (a.x + t * dx), y - (a.y + t * dy));
}

}  // namespace

Rgba Mix(Rgba a, Rgba b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Giving the black c's own alpha leaves transparency alone; an amount of 0.25 turns a channel of
// 0.8 into 0.6.
Rgba Shade(Rgba c, float amount) { return Mix(c, {0, 0, 0, c.a}, amount); }
Rgba Tint(Rgba c, float amount) { return Mix(c, {1, 1, 1, c.a}, amount); }
Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Paint Paint::Linear(Pt from, Rgba c0, Pt to, Rgba c1) {
    Paint paint(c0);
    paint._kind = Kind::Linear;
    paint._c1 = c1;
    paint._p0 = from;
    // Dividing the direction by its squared length makes the dot product in At run from 0 to 1:
    // from (0, 0) to (10, 0) the axis is (0.1, 0), so x = 5 gives 0.5. The floor avoids a division
    // by zero; equal ends yield c0 everywhere.
    const float dx = to.x - from.x, dy = to.y - from.y, lengthSq = std::max(dx * dx + dy * dy, 1e-6f);
    paint._axis = {dx / lengthSq, dy / lengthSq};
    return paint;
}

Paint Paint::Radial(Pt centre, float radius, Rgba inner, Rgba outer) {
    Paint paint(inner);
    paint._kind = Kind::Radial;
    paint._c1 = outer;
    paint._p0 = centre;
    paint._axis = {1 / std::max(radius, 1e-3f), 0};
    return paint;
}

Rgba Paint::At(float x, float y) const {
    switch (_kind) {
        case Kind::Solid: return _c0;
        case Kind::Linear: return Mix(_c0, _c1, std::clamp((x - _p0.x) * _axis.x + (y - _p0.y) * _axis.y, 0.0f, 1.0f));
        case Kind::Radial: return Mix(_c0, _c1, std::min(1.0f, length(x - _p0.x, y - _p0.y) * _axis.x));
    }
    return _c0;
}

Ellipse::Ellipse(Pt centre, float radiusX, float radiusY, float angle)
    : c(centre), rx(radiusX), ry(radiusY), _cos(std::cos(angle)), _sin(std::sin(angle)) {}

float Ellipse::normalisedRadius(float x, float y) const {
    const float dx = x - c.x, dy = y - c.y;
    return length((dx * _cos + dy * _sin) / rx, (-dx * _sin + dy * _cos) / ry);
}

float Ellipse::Distance(float x, float y) const {
    const float dx = x - c.x, dy = y - c.y;
    const float ux = (dx * _cos + dy * _sin) / rx, uy = (-dx * _sin + dy * _cos) / ry;
    const float f = length(ux, uy);
    // The slope is undefined at the centre, where the nearest edge lies one smaller radius away.
    if (f < 1e-6f) return -std::min(rx, ry);
    // The implicit value over its gradient.
    const float gradient = length(ux / rx, uy / ry) / f;
    return (f - 1) / gradient;
}

// A point at normalised radius f lies at least |f - 1| × the smaller radius from the edge.
float Ellipse::BoundDistance(float x, float y) const { return (normalisedRadius(x, y) - 1) * std::min(rx, ry); }

Bounds Ellipse::Box() const {
    const float hx = length(rx * _cos, ry * _sin), hy = length(rx * _sin, ry * _cos);
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

// Measures from an inner rectangle shrunk by the corner radius, then subtracts that radius. For 20
// by 10 with radius 3, the centre gives -2 - 3 = -5, the way to the long sides. The radius is
// capped at half the shorter side.
float RoundRect::Distance(float x, float y) const {
    const float r = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float qx = std::abs(x - (x0 + x1) / 2) - hx, qy = std::abs(y - (y0 + y1) / 2) - hy;
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Capsule::Distance(float x, float y) const { return segmentDistance(x, y, a, b) - r; }

Bounds Capsule::Box() const {
    return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
}

// The box starts inside out so the first point sets it. The modulo closes the outline, so callers
// need not repeat the first point, and the floor on the squared length lets repeated points pass.
Polygon::Polygon(std::vector<Pt> points) : _box{1e9f, 1e9f, -1e9f, -1e9f} {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Pt a = points[i], b = points[(i + 1) % points.size()];
        const float dx = b.x - a.x, dy = b.y - a.y;
        _ax.push_back(a.x);
        _ay.push_back(a.y);
        _dx.push_back(dx);
        _dy.push_back(dy);
        _inverseSq.push_back(1 / std::max(dx * dx + dy * dy, 1e-12f));
        _box = {std::min(_box.x0, a.x), std::min(_box.y0, a.y), std::max(_box.x1, a.x), std::max(_box.y1, a.y)};
    }
}

float Polygon::Distance(float x, float y) const {
    // Branch-free over the edges, so that the compiler can run several at once.
    float nearestSq = 1e18f;
    int crossings = 0;
    const std::size_t n = _ax.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float px = x - _ax[i], py = y - _ay[i], dx = _dx[i], dy = _dy[i];
        float t = (px * dx + py * dy) * _inverseSq[i];
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const float qx = px - t * dx, qy = py - t * dy, sq = qx * qx + qy * qy;
        nearestSq = sq < nearestSq ? sq : nearestSq;
        // The ray to the right crosses this edge when the edge spans y and the point lies left of it.
        const bool spans = (_ay[i] > y) != (_ay[i] + dy > y);
        // The cross product changes sign with the edge's direction; comparing it with the sign of
        // dy makes the test independent of the winding.
        const bool left = (px * dy - py * dx < 0) == (dy > 0);
        crossings += static_cast<int>(spans && left);
    }
    const float nearest = std::sqrt(nearestSq);
    return crossings % 2 ? -nearest : nearest;
}

namespace {
// Atomic, so setting it on one thread while another constructs a raster is no data race.
std::atomic<bool> painting{true};
}  // namespace

void Raster::SetPainting(bool paint) { painting = paint; }

Raster::Raster(int width, int height) : _width(width), _height(height) {
    if (painting) _rgba.assign(static_cast<std::size_t>(width) * height * 4, 0.0f);
}

// Takes a pixel number, not a float offset. White at half coverage leaves 0.5 in each channel; a
// second such layer makes 0.75.
void Raster::blend(int index, Rgba colour, float coverage) {
    const float a = colour.a * coverage, keep = 1 - a;
    float* p = &_rgba[static_cast<std::size_t>(index) * 4];
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// Needs a filled buffer and coordinates inside the picture. The early return also avoids dividing
// by zero alpha.
std::uint32_t Raster::PixelAt(int x, int y) const {
    const float* p = &_rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
    if (p[3] <= 0) return 0;
    const float unpremultiply = 1 / p[3];
    return byte(p[3]) << 24 | byte(p[0] * unpremultiply) << 16 | byte(p[1] * unpremultiply) << 8 |
           byte(p[2] * unpremultiply);
}

std::shared_ptr<engine::Sprite> Raster::ToSprite(const std::string& name) const {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = _width;
    sprite->height = _height;
    // With painting off the sprite still carries its name and size, but no pixels.
    if (_rgba.empty()) return sprite;
    sprite->pixels.resize(static_cast<std::size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) sprite->pixels[static_cast<std::size_t>(y) * _width + x] = PixelAt(x, y);
    }
    // Linear filtering blends edge pixels with their transparent neighbours; giving those neighbours the
    // edge's colour (still fully transparent) keeps soft edges from fringing dark.
    const std::vector<std::uint32_t> painted = sprite->pixels;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            auto& pixel = sprite->pixels[static_cast<std::size_t>(y) * _width + x];
            if (pixel >> 24) continue;
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& o : offsets) {
                const int nx = x + o[0], ny = y + o[1];
                if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                const std::uint32_t q = painted[static_cast<std::size_t>(ny) * _width + nx];
                if (!(q >> 24)) continue;
                r += q >> 16 & 255, g += q >> 8 & 255, b += q & 255, ++n;
            }
            // The top eight bits stay zero, so the pixel remains invisible; with no visible
            // neighbour it is left as it was.
            if (n) pixel = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    }
    return sprite;
}

}  // namespace content::art
