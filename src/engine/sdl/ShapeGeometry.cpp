#include "engine/sdl/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using Polygon = std::vector<Vec2>;  // convex, in the rectangle's own pixels: x right, y down from top-left

constexpr float kPi = std::numbers::pi_v<float>;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where side(p) >= 0; side must be linear.
template <typename Side>
Polygon clip(const Polygon& in, Side side) {
    Polygon out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return out;
}

Polygon outline(float width, float height, float radius) {
    radius = std::min({radius, width / 2, height / 2});
    if (radius <= 0.5f) return {{0, 0}, {width, 0}, {width, height}, {0, height}};
    // Enough segments that the arc looks round at its size, few enough to stay cheap.
    const int segments = std::clamp(static_cast<int>(std::ceil(radius / 3)), 2, 16);
    const Vec2 centres[4] = {
        {radius, radius}, {width - radius, radius}, {width - radius, height - radius}, {radius, height - radius}};
    Polygon points;
    for (int corner = 0; corner < 4; ++corner) {
        // Clockwise on screen: top-left arc from the left edge up to the top edge, and so on round.
        const float start = kPi + corner * kPi / 2;
        for (int i = 0; i <= segments; ++i) {
            const float a = start + (kPi / 2) * i / segments;
            points.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return points;
}

// Direction of a clock hand `angle` radians clockwise from twelve o'clock, y down.
Vec2 hand(float angle) { return {std::sin(angle), -std::cos(angle)}; }

std::vector<Polygon> filled(const Polygon& shape, const DrawCommand& c, float width, float height) {
    const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    if (amount >= 1) return {shape};
    switch (c.fillMethod) {
        case FillMethod::Horizontal: {
            const float edge = width * (c.fillFromEnd ? 1 - amount : amount);
            return {clip(shape, [&](Vec2 p) { return c.fillFromEnd ? p.x - edge : edge - p.x; })};
        }
        case FillMethod::Vertical: {
            const float edge = height * (c.fillFromEnd ? amount : 1 - amount);
            return {clip(shape, [&](Vec2 p) { return c.fillFromEnd ? edge - p.y : p.y - edge; })};
        }
        case FillMethod::Radial360: break;
    }
    // A sweep of more than half a turn is not convex: cut it into wedges of at most a quarter turn.
    const Vec2 centre{width / 2, height / 2};
    const float sweep = 2 * kPi * amount;
    const int wedges = static_cast<int>(std::ceil(sweep / (kPi / 2)));
    std::vector<Polygon> pieces;
    for (int i = 0; i < wedges; ++i) {
        // Each wedge runs clockwise from `from` to `to`; anticlockwise fills mirror it.
        const float near = sweep * i / wedges, far = sweep * (i + 1) / wedges;
        const float from = c.fillFromEnd ? -far : near, to = c.fillFromEnd ? -near : far;
        const Vec2 a = hand(from), b = hand(to);
        Polygon piece = clip(shape, [&](Vec2 p) { return cross(a, p - centre); });
        piece = clip(piece, [&](Vec2 p) { return cross(p - centre, b); });
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

std::vector<ShapeVertex> BuildShape(const DrawCommand& c) {
    const Vec2 topLeft = c.corners[1];
    const Vec2 across = c.corners[2] - topLeft, down = c.corners[0] - topLeft;
    const float width = across.Length(), height = down.Length();
    if (width < 1e-3f || height < 1e-3f) return {};

    std::vector<ShapeVertex> triangles;
    auto vertex = [&](Vec2 p) {
        const Vec2 uv{p.x / width, p.y / height};
        return ShapeVertex{topLeft + across * uv.x + down * uv.y, uv};
    };
    for (const Polygon& piece : filled(outline(width, height, c.cornerRadius), c, width, height)) {
        for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
            triangles.push_back(vertex(piece[0]));
            triangles.push_back(vertex(piece[i]));
            triangles.push_back(vertex(piece[i + 1]));
        }
    }
    return triangles;
}

}  // namespace engine
