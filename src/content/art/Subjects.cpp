// What the ants carry: one kind of goods per stage, chosen by the stage's subject name, in two to four
// variants (colour and shape), plus a preview showing a small pile of the variants. Full colour: the
// scene shows them untinted.
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/art/Painters.h"
#include "content/art/Raster.h"

namespace content::art {
namespace {

// At the full-size scale of 0.44 × 64 = 28.16 pixels per unit, the unit square spans 3.84 to
// 60.16, which leaves nearly four pixels on each side for outlines.
constexpr int kSize = 64;
constexpr float kPi = 3.14159265f;

// Painting space: (-1, -1) to (1, 1) around a centre, `s` pixels per unit, so one painter serves the
// full-size picture and the small copies of the preview.
struct Frame {
    Pt c;
    float s;
    // For positions, as it adds the centre; plain lengths such as radii go through L, which must
    // not add it.
    Pt operator()(float x, float y) const { return {c.x + x * s, c.y + y * s}; }
    float L(float v) const { return v * s; }
    // Outlines scale with the picture but keep at least one pixel, so they survive in small
    // copies: about 1.97 pixels at a scale of 28.16 and 1.12 at 16.
    float Ink() const { return std::max(1.0f, s * 0.07f); }
};

Circle circle(const Frame& f, float x, float y, float r) { return {f(x, y), f.L(r)}; }
Ellipse ellipse(const Frame& f, float x, float y, float rx, float ry, float angle = 0) {
    return {f(x, y), f.L(rx), f.L(ry), angle};
}
Capsule capsule(const Frame& f, float x0, float y0, float x1, float y1, float r) {
    return {f(x0, y0), f(x1, y1), f.L(r)};
}
// Takes unit coordinates and leaves the outline open, since the Polygon constructor joins the last
// point to the first.
Polygon polygon(const Frame& f, std::initializer_list<Pt> unitPoints) {
    std::vector<Pt> p;
    for (Pt q : unitPoints) p.push_back(f(q.x, q.y));
    return p;
}
// A highlight towards the upper left. Its centre is shifted by about 0.6 r, so the far edge of the
// shape lies 1.6 r away, which is just where the gradient reaches the base colour.
Paint lit(const Frame& f, float x, float y, float r, Rgba base) {
    return Paint::Radial(f(x - r * 0.4f, y - r * 0.45f), f.L(r * 1.6f), Tint(base, 0.4f), base);
}
// Both ends share the same x, so the colour changes only from row to row.
Paint vertical(const Frame& f, float top, float bottom, Rgba a, Rgba b) {
    return Paint::Linear(f(0, top), a, f(0, bottom), b);
}
// Unclipped, so the caller must place it within the goods. Angles turn clockwise on screen, hence
// the negative default raises the right end. Painters call it late, because anything drawn
// afterwards would cover the shine.
void gloss(Raster& r, const Frame& f, float x, float y, float rx, float ry, float alpha = 0.55f, float angle = -0.5f) {
    r.Fill(ellipse(f, x, y, rx, ry, angle), Rgba{1, 1, 1, alpha});
}

// A pointed oval from one end to the other, `width` at its widest; leaves, petals, pods, kernels.
Polygon almond(const Frame& f, Pt from, Pt to, float width, float bluntness = 0.8f) {
    std::vector<Pt> p;
    const float dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    // A unit normal to the axis, on which the width is laid off. The two ends must differ, or the
    // length is zero here.
    const float nx = -dy / length, ny = dx / length;
    constexpr int kSteps = 11;
    // The first side runs from one end to the other and the second comes back with the offset
    // negated, so the points form one closed outline in order. Both sides include the ends, which
    // therefore appear twice; Polygon copes with such zero-length edges.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i <= kSteps; ++i) {
            const float t = side == 0 ? static_cast<float>(i) / kSteps : 1 - static_cast<float>(i) / kSteps;
            // The sine is zero at the ends and largest in the middle. A bluntness below 1 fattens
            // the ends: a sine of 0.5 becomes about 0.57 at 0.8. The max is needed because
            // rounding can make the sine at t = 1 slightly negative, and a fractional power of a
            // negative number is NaN.
            const float w =
                width * 0.5f * std::pow(std::max(0.0f, std::sin(kPi * t)), bluntness) * (side == 0 ? 1.0f : -1.0f);
            p.push_back(f(from.x + dx * t + nx * w, from.y + dy * t + ny * w));
        }
    }
    return p;
}

// A drop with its tip at the top.
Polygon drop(const Frame& f, float x, float y, float radius, float pointiness = 1) {
    // The angle starts at the tip and goes round once. The shape reaches from y - radius at the
    // tip to y + 1.5 × radius at the bottom, so it is not centred on y, and callers have to allow
    // for that.
    std::vector<Pt> p;
    constexpr int kSteps = 26;
    for (int i = 0; i < kSteps; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSteps;
        // Zero at the tip and 1 at the bottom, so it narrows the upper part. A quarter of the way
        // round it is 0.71 with a pointiness of 1 and 0.57 with 1.6; larger values give slimmer
        // shoulders.
        const float pinch = std::pow(std::abs(std::sin(a / 2)), pointiness);
        p.push_back(f(x + radius * std::sin(a) * pinch, y - radius * 1.25f * std::cos(a) + radius * 0.25f));
    }
    return p;
}

// A lumpy round outline: pebbles, crumbs, nuggets.
Polygon lump(const Frame& f, float x, float y, float rx, float ry, std::initializer_list<float> bumps) {
    // The bumps are factors on the radius, spread evenly round the outline, with four points for
    // each. Seven bumps give 28 points.
    std::vector<Pt> p;
    const int n = static_cast<int>(bumps.size());
    constexpr int kPerBump = 4;
    const float* k = bumps.begin();
    for (int i = 0; i < n * kPerBump; ++i) {
        const float t = static_cast<float>(i) / kPerBump;
        // The wrap leads the last bump back into the first, so no step shows where the outline
        // closes.
        const int a = static_cast<int>(t) % n, b = (a + 1) % n;
        // Smoothstep flattens the change near each bump, so the outline has no corners there.
        // Halfway between factors 1.0 and 0.85 the scale is 0.925.
        const float u = t - std::floor(t), smooth = u * u * (3 - 2 * u);
        const float scale = k[a] + (k[b] - k[a]) * smooth;
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n * kPerBump);
        p.push_back(f(x + std::cos(angle) * rx * scale, y + std::sin(angle) * ry * scale));
    }
    return p;
}

// The variant wraps round the palette, so a stage may list more variants than there are colours:
// variant 4 of a four-colour palette gets the first again. Painters that also choose a form by
// variant use the same modulus, which keeps colour and form paired.
template <class T, std::size_t N>
Rgba pick(const std::array<T, N>& palette, int variant) {
    return Hex(static_cast<std::uint32_t>(palette[static_cast<std::size_t>(variant) % N]));
}

using Painter = std::function<void(Raster&, const Frame&, int)>;

// The variants differ in colour only. The blade goes first, then the veins on top of it, and the
// gloss last.
void leaf(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0x4caf3c, 0x8ccf4a, 0xe8a030, 0xc8442a}, v);
    const Polygon shape = almond(f, {-0.8f, 0.65f}, {0.8f, -0.7f}, 0.95f, 0.7f);
    r.Outlined(shape, lit(f, 0, 0, 0.9f, c), Shade(c, 0.55f), f.Ink());
    // Starts beyond the blade's lower end at (-0.8, 0.65), so the first stretch serves as the
    // stalk; clipping it to the blade would cut that off.
    r.Fill(capsule(f, -0.95f, 0.8f, 0.55f, -0.5f, 0.04f), Shade(c, 0.4f));
    for (float t : {-0.35f, 0.0f, 0.3f}) r.Fill(capsule(f, t, -t, t + 0.22f, -t + 0.14f, 0.025f), Shade(c, 0.3f));
    gloss(r, f, -0.2f, -0.15f, 0.2f, 0.07f, 0.35f, -0.75f);
}

// A small isometric cube; sugar lumps and salt crystals.
void cube(Raster& r, const Frame& f, float x, float y, float s, Rgba c) {
    // The corners form a hexagon around the point where the three visible faces meet. The factor
    // 0.87 is about the cosine of 30 degrees, which gives the isometric slant.
    const Rgba ink = Shade(c, 0.55f);
    const Pt top = {x, y - s}, left = {x - s * 0.87f, y - s * 0.5f}, right = {x + s * 0.87f, y - s * 0.5f};
    const Pt mid = {x, y}, bottomLeft = {x - s * 0.87f, y + s * 0.5f}, bottomRight = {x + s * 0.87f, y + s * 0.5f};
    const Pt bottom = {x, y + s};
    // The whole silhouette is laid down in ink, grown by the outline width, and the faces then
    // cover all but the rim. Where two faces meet, each covers a pixel by half at most, so a
    // little ink shows through as a thin seam.
    r.Fill(polygon(f, {top, right, bottomRight, bottom, bottomLeft, left}), ink, f.Ink());
    // The faces run from light on top through the plain colour on the left to dark on the right,
    // matching the upper left light of the other goods.
    r.Fill(polygon(f, {top, right, mid, left}), Tint(c, 0.45f));
    r.Fill(polygon(f, {left, mid, bottom, bottomLeft}), c);
    r.Fill(polygon(f, {mid, right, bottomRight, bottom}), Shade(c, 0.18f));
}

void sugar(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xf4f2ee, 0xf8d0dc, 0xd8a868}, v);
    cube(r, f, 0, 0.05f, 0.75f, c);
    for (Pt p : {Pt{-0.3f, -0.45f}, Pt{0.25f, 0.2f}, Pt{-0.35f, 0.3f}})
        r.Fill(circle(f, p.x, p.y, 0.05f), Shade(c, 0.12f));
    // A sparkle with four tips beside the upper right of the cube. Tips and notches alternate
    // around (0.55, -0.72), so the points must stay in this order for the star to keep its form.
    r.Fill(polygon(f, {{0.55f, -0.95f},
                       {0.62f, -0.78f},
                       {0.8f, -0.72f},
                       {0.62f, -0.66f},
                       {0.55f, -0.5f},
                       {0.48f, -0.66f},
                       {0.3f, -0.72f},
                       {0.48f, -0.78f}}),
           Hex(0xffffff));
}

void seed(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0x2a2a2e, 0xeee0b8, 0x9a6a3a, 0x6a7a3a}, v);
    const Polygon shape = drop(f, 0, 0.05f, 0.55f, 1.6f);
    r.Outlined(shape, lit(f, 0, 0.1f, 0.6f, c), Shade(c, 0.6f), f.Ink());
    // Only the first, dark colour gets pale stripes; the others get a single darker line down the
    // middle. The 4 is the palette's length and has to change with it, or the stripes land on
    // another colour.
    if (v % 4 == 0) {
        // The upper ends are drawn in to 0.6 of the spacing so that the stripes converge with the
        // narrowing seed, and the clip trims what would still stick out.
        for (float x : {-0.22f, 0.0f, 0.22f})
            r.Fill(capsule(f, x * 0.6f, -0.45f, x, 0.5f, 0.035f), Hex(0xe8e4d8, 0.9f), 0, shape);
    } else {
        r.Fill(capsule(f, 0, -0.5f, 0, 0.55f, 0.03f), Shade(c, 0.35f), 0, shape);
    }
    gloss(r, f, -0.2f, -0.05f, 0.09f, 0.22f, 0.4f, 0.2f);
}

void berry(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xd8283a, 0x3a4ab0, 0x8a1a6a}, v);
    const Rgba ink = Shade(c, 0.6f);
    // The third colour belongs to this form, so the modulus has to match the palette's length.
    if (v % 3 == 2) {  // a bramble: a cluster of drupelets
        const Pt beads[] = {{-0.3f, -0.1f}, {0.1f, -0.2f},   {0.4f, 0.0f},   {-0.15f, 0.25f}, {0.25f, 0.3f},
                            {0.0f, 0.6f},   {-0.45f, 0.35f}, {0.45f, 0.45f}, {-0.1f, -0.45f}};
        // Lays one dark silhouette beneath the whole cluster before a bead is coloured. The next
        // pass gives each bead a thin rim of fixed width, so later beads overlap earlier ones and
        // still stay distinct, and the last pass puts a highlight on top of them all.
        for (Pt b : beads) r.Fill(circle(f, b.x, b.y, 0.26f), ink, f.Ink());
        for (Pt b : beads) r.Outlined(circle(f, b.x, b.y, 0.24f), lit(f, b.x, b.y, 0.24f, c), ink, 0.8f);
        for (Pt b : beads) r.Fill(circle(f, b.x - 0.08f, b.y - 0.09f, 0.06f), Rgba{1, 1, 1, 0.6f});
    } else {
        r.Outlined(circle(f, 0, 0.15f, 0.68f), lit(f, 0, 0.15f, 0.68f, c), ink, f.Ink());
        gloss(r, f, -0.28f, -0.12f, 0.2f, 0.11f);
    }
    // Leaf and stalk are shared by both forms and come after the fruit, so they lie over its top.
    const Rgba leafColour = Hex(0x3c9a3a);
    r.Outlined(almond(f, {0.0f, -0.55f}, {0.6f, -0.85f}, 0.35f), leafColour, Shade(leafColour, 0.5f), f.Ink() * 0.8f);
    r.Fill(capsule(f, 0, -0.45f, -0.1f, -0.9f, 0.06f), Hex(0x5a3a1a));
}

void mushroom(Raster& r, const Frame& f, int v) {
    const Rgba cap = pick(std::array{0xd8302a, 0x9a6a3a, 0xf0a028}, v);
    const Rgba stem = Hex(0xf2e8d4);
    // RoundRect holds edges in pixels, so each edge is converted through the frame on its own and
    // just the coordinate that matters is taken.
    const RoundRect stalk{f(-0.22f, 0).x, f(0, -0.1f).y, f(0.22f, 0).x, f(0, 0.85f).y, f.L(0.18f)};
    r.Outlined(stalk, Paint::Linear(f(-0.22f, 0), stem, f(0.22f, 0), Shade(stem, 0.15f)), Shade(stem, 0.6f), f.Ink());
    // Half an ellipse traced from left to right: with y pointing down, angles from pi to two pi
    // lie above the centre, so the top is at 0.05 - 0.75 = -0.7. The two extra points add a short
    // straight rim. It is painted after the stalk to hide the stalk's upper end at -0.1.
    const Polygon dome = [&] {
        std::vector<Pt> p;
        for (int i = 0; i <= 20; ++i) {
            const float a = kPi + kPi * static_cast<float>(i) / 20;
            p.push_back(f(std::cos(a) * 0.85f, 0.05f + std::sin(a) * 0.75f));
        }
        p.push_back(f(0.85f, 0.12f));
        p.push_back(f(-0.85f, 0.12f));
        return p;
    }();
    r.Outlined(dome, lit(f, 0, -0.3f, 0.8f, cap), Shade(cap, 0.6f), f.Ink());
    // Spots go with the first, red cap and are clipped to the dome; the other caps get a gloss
    // instead.
    if (v % 3 == 0) {
        for (Pt p : {Pt{-0.45f, -0.2f}, Pt{0.05f, -0.45f}, Pt{0.45f, -0.15f}, Pt{-0.1f, -0.05f}})
            r.Fill(circle(f, p.x, p.y, 0.1f), Hex(0xfff8f0), 0, dome);
    } else {
        gloss(r, f, -0.35f, -0.35f, 0.22f, 0.08f, 0.4f);
    }
}

// Shared by honeydew and resin. Ink lies under the whole drop, not just around it, so a lower
// alpha darkens the liquid instead of making the sprite see-through: at 0.85 the ink contributes
// 15 percent.
void liquidDrop(Raster& r, const Frame& f, Rgba c, float alpha) {
    const Polygon shape = drop(f, 0, 0.1f, 0.62f);
    r.Fill(shape, Shade(c, 0.5f), f.Ink());
    // The light centre sits low on the left, opposite in height to the gloss, as if light had
    // passed through the liquid.
    r.Fill(shape, Paint::Radial(f(-0.15f, 0.2f), f.L(0.9f), WithAlpha(Tint(c, 0.45f), alpha), WithAlpha(c, alpha)));
    gloss(r, f, -0.22f, 0.05f, 0.1f, 0.22f, 0.7f, 0.3f);
    r.Fill(circle(f, 0.25f, 0.45f, 0.07f), Rgba{1, 1, 1, 0.5f});
}

void honeydew(Raster& r, const Frame& f, int v) {
    liquidDrop(r, f, pick(std::array{0xe8b030, 0x9ad04a, 0xf0d060, 0xf0f0c8}, v), 0.92f);
}

void crumb(Raster& r, const Frame& f, int v) {
    const Rgba crust = pick(std::array{0xc8883a, 0x9a5a24, 0x6a4428}, v);
    // Read with the same variant as the crust, so both palettes need the same length and order to
    // keep their pairs.
    const Rgba inside = pick(std::array{0xf6e0b0, 0xe8c890, 0xb89a70}, v);
    const Polygon outer = lump(f, 0, 0.1f, 0.78f, 0.62f, {1.0f, 0.85f, 1.05f, 0.9f, 1.0f, 0.8f, 1.1f});
    r.Outlined(outer, lit(f, 0, 0, 0.8f, crust), Shade(crust, 0.55f), f.Ink());
    // A smaller, slightly lowered lump leaves a band of crust around the soft inside. The pores
    // are clipped to this face so they do not mark the crust.
    const Polygon crumbFace = lump(f, 0.05f, 0.18f, 0.55f, 0.38f, {1.0f, 0.9f, 1.05f, 0.95f, 0.9f});
    r.Fill(crumbFace, inside);
    for (Pt p : {Pt{-0.2f, 0.1f}, Pt{0.2f, 0.25f}, Pt{0.0f, 0.35f}, Pt{0.3f, 0.02f}})
        r.Fill(circle(f, p.x, p.y, 0.06f), Shade(inside, 0.25f), 0, crumbFace);
}

void pebble(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0x8a8e96, 0xb0a48e, 0x5e6470}, v);
    const Polygon shape = lump(f, 0, 0.15f, 0.8f, 0.55f, {1.0f, 0.92f, 1.04f, 0.96f, 1.0f, 0.9f});
    r.Outlined(shape, lit(f, 0, 0, 0.8f, c), Shade(c, 0.55f), f.Ink());
    // The specks are placed by hand, and the clip keeps those near the rim from covering the
    // outline.
    for (Pt p : {Pt{-0.4f, 0.2f}, Pt{0.3f, 0.35f}, Pt{0.1f, -0.05f}, Pt{0.5f, 0.0f}, Pt{-0.1f, 0.45f}})
        r.Fill(circle(f, p.x, p.y, 0.045f), Shade(c, 0.3f), 0, shape);
    gloss(r, f, -0.3f, -0.1f, 0.25f, 0.08f, 0.35f, -0.2f);
}

void twig(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0x8a5a2e, 0x6a4a2e, 0xa8784a, 0x5a3a22}, v);
    const Rgba ink = Shade(c, 0.55f);
    // Ink for both branches comes first and the two fills afterwards. Outlining the branches one
    // at a time would draw a dark line across the fork.
    r.Fill(capsule(f, -0.85f, 0.6f, 0.85f, -0.5f, 0.13f), ink, f.Ink());
    r.Fill(capsule(f, 0.0f, 0.05f, 0.2f, -0.75f, 0.08f), ink, f.Ink());
    r.Fill(capsule(f, -0.85f, 0.6f, 0.85f, -0.5f, 0.13f), Paint::Linear(f(0, -0.2f), Tint(c, 0.3f), f(0.1f, 0.2f), c));
    r.Fill(capsule(f, 0.0f, 0.05f, 0.2f, -0.75f, 0.08f), c);
    r.Fill(circle(f, -0.4f, 0.3f, 0.05f), ink);
    // Odd variants carry a leaf at the end of the side branch, so with four colours the second and
    // fourth have one.
    if (v % 2 == 1) {
        const Rgba leafColour = Hex(0x5aa83a);
        r.Outlined(almond(f, {0.2f, -0.75f}, {0.7f, -0.95f}, 0.3f), leafColour, Shade(leafColour, 0.5f),
                   f.Ink() * 0.8f);
    }
}

// Uses a lower alpha than honeydew, which lets more of the dark underlayer through and makes the
// drop look denser.
void resin(Raster& r, const Frame& f, int v) { liquidDrop(r, f, pick(std::array{0xd86a18, 0xe8a030}, v), 0.85f); }

void petal(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xf08ab0, 0xb07ae0, 0xfaf4e0}, v);
    // The low bluntness of 0.55 and the large width make the oval much rounder than a leaf. It
    // runs from the bottom to the top, and the gradient follows it from a dark base to a pale tip.
    const Polygon shape = almond(f, {-0.1f, 0.85f}, {0.15f, -0.85f}, 1.05f, 0.55f);
    r.Outlined(shape, Paint::Linear(f(0, 0.85f), Shade(c, 0.2f), f(0, -0.6f), Tint(c, 0.45f)), Shade(c, 0.5f), f.Ink());
    r.Fill(capsule(f, -0.05f, 0.7f, 0.08f, -0.3f, 0.025f), WithAlpha(Shade(c, 0.3f), 0.6f));
    gloss(r, f, -0.2f, -0.1f, 0.08f, 0.3f, 0.35f, 0.1f);
}

void acorn(Raster& r, const Frame& f, int v) {
    const Rgba nut = pick(std::array{0x8ab040, 0xb07a3a, 0xd8a040, 0x7a4a24}, v);
    const Rgba cap = Hex(0x7a5430);
    const Ellipse nutShape = ellipse(f, 0, 0.25f, 0.52f, 0.6f);
    r.Outlined(nutShape, lit(f, 0, 0.25f, 0.55f, nut), Shade(nut, 0.55f), f.Ink());
    r.Fill(circle(f, 0, 0.85f, 0.06f), Shade(nut, 0.5f));
    // Spans -0.58 to 0.18 and is drawn after the nut, whose upper end at -0.35 it hides. Its
    // colour is the same for all variants.
    const Ellipse capShape = ellipse(f, 0, -0.2f, 0.66f, 0.38f);
    r.Outlined(capShape, lit(f, 0, -0.25f, 0.6f, cap), Shade(cap, 0.55f), f.Ink());
    // The slanted strokes are clipped to the cap so that none runs over its outline or onto the
    // nut.
    for (float x : {-0.35f, 0.0f, 0.35f})
        r.Fill(capsule(f, x - 0.15f, -0.35f, x + 0.15f, -0.05f, 0.03f), Shade(cap, 0.35f), 0, capShape);
    r.Fill(capsule(f, 0, -0.5f, 0.15f, -0.85f, 0.07f), Shade(cap, 0.2f));
    gloss(r, f, -0.25f, 0.3f, 0.08f, 0.2f, 0.4f, 0.1f);
}

void nectar(Raster& r, const Frame& f, int v) {
    const Rgba petals = pick(std::array{0xf8c8e0, 0xf8f0a0}, v);
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart; subtracting a quarter turn points the first one straight
        // up. The same angle turns the ellipse, so its long axis points away from the middle.
        const float a = 2 * kPi * static_cast<float>(i) / 5 - kPi / 2;
        const Ellipse p = ellipse(f, std::cos(a) * 0.48f, std::sin(a) * 0.48f + 0.05f, 0.36f, 0.24f, a);
        // The gradient is centred on the flower, not on the petal, so all five darken towards the
        // middle alike.
        r.Outlined(p, Paint::Radial(f(0, 0), f.L(0.9f), Shade(petals, 0.15f), Tint(petals, 0.3f)), Shade(petals, 0.5f),
                   f.Ink());
    }
    const Rgba gold = Hex(0xf0b020);
    // Painted last to cover the petals' inner ends, which reach to 0.12 from the middle, well
    // within this radius of 0.34.
    r.Outlined(circle(f, 0, 0.05f, 0.34f), lit(f, 0, 0.05f, 0.34f, gold), Shade(gold, 0.5f), f.Ink());
    gloss(r, f, -0.1f, -0.08f, 0.12f, 0.06f, 0.7f);
}

void grain(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xe0b040, 0xf0dca0, 0xd88a3a}, v);
    r.Fill(capsule(f, 0.45f, 0.95f, -0.1f, -0.2f, 0.05f), Shade(c, 0.35f));
    // Four pairs of kernels climb the stem from (0.25, 0.45) to about (-0.13, -0.39). Working
    // upwards lets each pair overlap the tips of the one below.
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) * 0.28f;
        const float x = 0.25f - t * 0.45f, y = 0.45f - t;
        for (float side : {-1.0f, 1.0f}) {
            // The extra -0.08 leans both kernels to the left along with the stem: from x, the
            // right tip ends at +0.2 and the left one at -0.36.
            const Polygon kernel = almond(f, {x, y}, {x + side * 0.28f - 0.08f, y - 0.3f}, 0.2f);
            r.Outlined(kernel, lit(f, x, y - 0.15f, 0.2f, c), Shade(c, 0.5f), f.Ink() * 0.8f);
        }
    }
    // One last kernel closes the ear at the upper end of the stem, and a thin bristle continues
    // from its tip.
    const Polygon top = almond(f, {-0.3f, -0.45f}, {-0.45f, -0.85f}, 0.2f);
    r.Outlined(top, c, Shade(c, 0.5f), f.Ink() * 0.8f);
    r.Fill(capsule(f, -0.45f, -0.85f, -0.55f, -1.0f, 0.02f), Shade(c, 0.3f));
}

void moss(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0x4a8a32, 0x7ab040, 0x2e6a3a, 0x9ab84a}, v);
    const Pt tufts[] = {{-0.45f, 0.35f}, {0.0f, 0.1f}, {0.45f, 0.35f}, {-0.2f, 0.45f}, {0.25f, 0.5f}};
    // Ink, bodies and highlights go in separate passes over all tufts. Finishing one tuft at a
    // time would leave outlines between them, while this way they merge into one cushion with a
    // single rim.
    for (Pt t : tufts) r.Fill(circle(f, t.x, t.y, 0.36f), Shade(c, 0.55f), f.Ink());
    for (Pt t : tufts) r.Fill(circle(f, t.x, t.y, 0.36f), lit(f, t.x, t.y, 0.36f, c));
    for (Pt t : tufts) r.Fill(circle(f, t.x - 0.1f, t.y - 0.12f, 0.09f), WithAlpha(Tint(c, 0.5f), 0.7f));
    // Short stalks with a round head rise out of the cushion, so they come after the tufts.
    for (float x : {-0.25f, 0.1f, 0.35f}) {
        r.Fill(capsule(f, x, -0.1f, x + 0.05f, -0.5f, 0.03f), Shade(c, 0.3f));
        r.Fill(circle(f, x + 0.05f, -0.55f, 0.07f), Hex(0xc8703a));
    }
}

// Gems: a cut outline with facets drawn as lighter and darker slices clipped to it.
enum class Cut { Brilliant, Emerald, Oval, Pear };

void gem(Raster& r, const Frame& f, Rgba c, Cut cut) {
    const Rgba ink = Shade(c, 0.6f);
    if (cut == Cut::Brilliant) {
        const Polygon outline =
            polygon(f, {{-0.85f, -0.2f}, {-0.5f, -0.6f}, {0.5f, -0.6f}, {0.85f, -0.2f}, {0.0f, 0.85f}});
        r.Outlined(outline, c, ink, f.Ink());
        // The facets share corners with the outline, and the clip softens them along the same edge
        // so they stay off the ink around the stone.
        r.Fill(polygon(f, {{-0.5f, -0.6f}, {0.5f, -0.6f}, {0.3f, -0.2f}, {-0.3f, -0.2f}}), Tint(c, 0.5f), 0, outline);
        r.Fill(polygon(f, {{-0.85f, -0.2f}, {-0.3f, -0.2f}, {0.0f, 0.85f}}), Tint(c, 0.2f), 0, outline);
        r.Fill(polygon(f, {{0.3f, -0.2f}, {0.85f, -0.2f}, {0.0f, 0.85f}}), Shade(c, 0.25f), 0, outline);
        r.Fill(capsule(f, -0.85f, -0.2f, 0.85f, -0.2f, 0.02f), WithAlpha(ink, 0.6f));
    } else if (cut == Cut::Emerald) {
        const Polygon outline = polygon(f, {{-0.45f, -0.75f},
                                            {0.45f, -0.75f},
                                            {0.7f, -0.5f},
                                            {0.7f, 0.5f},
                                            {0.45f, 0.75f},
                                            {-0.45f, 0.75f},
                                            {-0.7f, 0.5f},
                                            {-0.7f, -0.5f}});
        // The base is already shaded, so the right and lower bevels, which get no facet of their
        // own, come out dark against the lighter top, left and middle.
        r.Outlined(outline, Shade(c, 0.2f), ink, f.Ink());
        r.Fill(polygon(f, {{-0.45f, -0.75f}, {0.45f, -0.75f}, {0.7f, -0.5f}, {-0.7f, -0.5f}}), Tint(c, 0.45f), 0,
               outline);
        r.Fill(polygon(f, {{-0.7f, -0.5f}, {-0.4f, -0.4f}, {-0.4f, 0.4f}, {-0.7f, 0.5f}}), Tint(c, 0.2f), 0, outline);
        r.Fill(polygon(f, {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}}),
               Paint::Linear(f(-0.4f, -0.4f), Tint(c, 0.25f), f(0.4f, 0.4f), c), 0, outline);
    } else {
        const bool pear = cut == Cut::Pear;
        // Four equal bumps make a lump with no bumps at all, a plain oval of 16 points. Using lump
        // here rather than ellipse gives both branches the type Polygon, which the conditional
        // expression and the later clipping need.
        const Polygon outline = pear ? drop(f, 0, 0.1f, 0.62f, 0.8f) : lump(f, 0, 0, 0.62f, 0.82f, {1, 1, 1, 1});
        r.Outlined(outline, Paint::Radial(f(-0.2f, -0.25f), f.L(1.0f), Tint(c, 0.45f), Shade(c, 0.15f)), ink, f.Ink());
        const Ellipse table = ellipse(f, 0, pear ? 0.25f : 0, 0.32f, 0.42f);
        r.Fill(table, WithAlpha(Tint(c, 0.35f), 0.8f), 0, outline);
        // The table's centre and radius are already in pixels, so they must not pass through the
        // frame again. The ring is a circle and meets the taller table at its sides.
        r.Fill(Ring{table.c, table.rx, 1.0f}, WithAlpha(ink, 0.35f));
    }
    // A glint common to all four cuts, drawn after the facets so none of them covers it.
    r.Fill(polygon(f, {{-0.35f, -0.5f}, {-0.1f, -0.5f}, {-0.45f, 0.0f}}), Rgba{1, 1, 1, 0.55f});
}

void ruby(Raster& r, const Frame& f, int v) {
    // Two colours and two cuts alternate together, so a variant keeps its pairing when the numbers
    // wrap.
    gem(r, f, pick(std::array{0xd81a3a, 0xb01048}, v), v % 2 == 0 ? Cut::Brilliant : Cut::Oval);
}
void emerald(Raster& r, const Frame& f, int v) {
    // As many cuts as colours, so each colour keeps its own cut; lengthening one list means
    // lengthening the other and the modulus.
    const Cut cuts[] = {Cut::Emerald, Cut::Pear, Cut::Brilliant};
    gem(r, f, pick(std::array{0x1aa85a, 0x2ac878, 0x0e8a4a}, v), cuts[v % 3]);
}
void diamond(Raster& r, const Frame& f, int v) {
    const Cut cuts[] = {Cut::Brilliant, Cut::Pear, Cut::Oval, Cut::Emerald};
    // The colours are close to each other, so the four cuts carry most of the difference between
    // the variants.
    gem(r, f, pick(std::array{0xd0f0ff, 0xe8f8ff, 0xc0e0ff, 0xf0e8ff}, v), cuts[v % 4]);
    r.Fill(polygon(f, {{0.6f, -0.95f},
                       {0.66f, -0.8f},
                       {0.82f, -0.75f},
                       {0.66f, -0.7f},
                       {0.6f, -0.55f},
                       {0.54f, -0.7f},
                       {0.38f, -0.75f},
                       {0.54f, -0.8f}}),
           Hex(0xffffff));
}

void amber(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xe08a18, 0xf0b040}, v);
    const Polygon shape = lump(f, 0, 0.05f, 0.75f, 0.62f, {1.0f, 0.9f, 1.05f, 0.95f, 1.0f, 0.92f});
    // Outlined puts no ink under the interior, so unlike the liquid drops this body stays slightly
    // see-through in the sprite, with an alpha between 0.9 and 0.95.
    r.Outlined(shape, Paint::Radial(f(-0.2f, -0.2f), f.L(1.0f), WithAlpha(Tint(c, 0.45f), 0.95f), WithAlpha(c, 0.9f)),
               Shade(c, 0.55f), f.Ink());
    // A tiny trapped insect, the reason amber is prized.
    const Rgba bug = WithAlpha(Shade(c, 0.7f), 0.7f);
    // The insect goes in after the body and before the gloss, so the shine lies over it and it
    // seems to sit inside. Body, head and legs are each translucent, so they darken where they
    // overlap.
    r.Fill(ellipse(f, 0.1f, 0.1f, 0.16f, 0.09f, -0.3f), bug);
    r.Fill(circle(f, -0.1f, 0.17f, 0.07f), bug);
    for (float x : {0.0f, 0.1f, 0.2f}) r.Fill(capsule(f, x, 0.12f, x - 0.05f, 0.3f, 0.02f), bug);
    gloss(r, f, -0.35f, -0.25f, 0.25f, 0.09f, 0.6f);
}

void clay(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xb8603a, 0xd08a5a, 0x8a5a4a}, v);
    const RoundRect brick{f(-0.8f, 0).x, f(0, -0.4f).y, f(0.8f, 0).x, f(0, 0.5f).y, f.L(0.18f)};
    r.Outlined(brick, vertical(f, -0.4f, 0.5f, Tint(c, 0.3f), Shade(c, 0.15f)), Shade(c, 0.55f), f.Ink());
    // A pale band just inside the top edge suggests the lit upper face of the brick.
    r.Fill(RoundRect{f(-0.75f, 0).x, f(0, -0.36f).y, f(0.75f, 0).x, f(0, -0.12f).y, f.L(0.12f)},
           WithAlpha(Tint(c, 0.45f), 0.7f));
    for (Pt p : {Pt{-0.4f, 0.15f}, Pt{0.35f, 0.25f}, Pt{0.0f, 0.05f}})
        r.Fill(circle(f, p.x, p.y, 0.05f), Shade(c, 0.3f));
}

void salt(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xf4f6fa, 0xf6c8c0, 0xc8ccd4, 0xc8dcf4}, v);
    // The two lower crystals come first; the upper one is drawn last and overlaps them. Small
    // changes of shade keep neighbours of the same colour apart.
    cube(r, f, -0.35f, 0.35f, 0.42f, c);
    cube(r, f, 0.38f, 0.4f, 0.36f, Shade(c, 0.05f));
    cube(r, f, 0.05f, -0.25f, 0.45f, Tint(c, 0.2f));
}

void coffee(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0x4a2a18, 0x7a4a2a, 0x8a9a5a}, v);
    const Ellipse bean = ellipse(f, 0, 0, 0.55f, 0.78f, 0.4f);
    r.Outlined(bean, lit(f, 0, 0, 0.7f, c), Shade(c, 0.6f), f.Ink());
    std::vector<Pt> crease;
    // Runs down the left side of the crease: the sine bends it into an S and the linear term
    // slants it. The second loop comes back up, moved right by 0.06; without the reversed order
    // the ribbon's outline would cross itself.
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12 * 2 - 1;
        crease.push_back(f(std::sin(t * kPi) * 0.1f + t * 0.28f, t * 0.62f));
    }
    for (int i = 12; i >= 0; --i) {
        const float t = static_cast<float>(i) / 12 * 2 - 1;
        crease.push_back(f(std::sin(t * kPi) * 0.1f + t * 0.28f + 0.06f, t * 0.62f));
    }
    // The clip keeps the ends of the crease from running over the bean's outline.
    r.Fill(Polygon(std::move(crease)), Shade(c, 0.6f), 0, bean);
    gloss(r, f, -0.25f, -0.25f, 0.08f, 0.2f, 0.3f, 0.4f);
}

void cocoa(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xe08a2a, 0xd8b83a, 0x9a3a24}, v);
    const Polygon pod = almond(f, {-0.8f, 0.55f}, {0.85f, -0.55f}, 0.95f, 0.6f);
    r.Outlined(pod, lit(f, 0, 0, 0.9f, c), Shade(c, 0.55f), f.Ink());
    // Three very thin ovals run along the pod. Adding k to both coordinates moves them towards the
    // lower right, roughly across its length, and the clip trims the ends that then reach past the
    // pod.
    for (float k : {-0.22f, 0.0f, 0.22f}) {
        const Polygon ridge = almond(f, {-0.7f + k, 0.5f + k}, {0.75f + k, -0.5f + k}, 0.05f, 0.6f);
        r.Fill(ridge, Shade(c, 0.3f), 0, pod);
    }
    r.Fill(capsule(f, -0.8f, 0.55f, -0.95f, 0.7f, 0.06f), Hex(0x5a3a1a));
}

void nut(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xa86a34, 0x8a6a48, 0xd8b078, 0xc89a6a}, v);
    const Rgba ink = Shade(c, 0.55f);
    // Colour and kind of nut change together, as both use four entries; a fifth colour would need
    // another case.
    switch (v % 4) {
        case 0: {  // hazelnut
            // A pointiness of 0.5 gives the drop full shoulders and just a short tip.
            r.Outlined(drop(f, 0, 0.05f, 0.68f, 0.5f), lit(f, 0, 0, 0.7f, c), ink, f.Ink());
            r.Fill(ellipse(f, 0, 0.62f, 0.45f, 0.16f), Tint(c, 0.35f));
            gloss(r, f, -0.28f, -0.1f, 0.08f, 0.22f, 0.4f, 0.2f);
            break;
        }
        case 1: {  // walnut
            const Polygon shell =
                lump(f, 0, 0.05f, 0.72f, 0.78f, {1.0f, 0.93f, 1.0f, 0.95f, 1.02f, 0.92f, 1.0f, 0.94f});
            r.Outlined(shell, lit(f, 0, 0, 0.75f, c), ink, f.Ink());
            r.Fill(capsule(f, 0, -0.75f, 0, 0.85f, 0.03f), ink);
            // Wrinkles start at 0.12 on both sides of the seam and slope outwards, mirrored by the
            // sign of side.
            for (float y : {-0.35f, 0.05f, 0.4f})
                for (float side : {-1.0f, 1.0f})
                    r.Fill(capsule(f, side * 0.12f, y, side * 0.45f, y + 0.12f, 0.025f), Shade(c, 0.3f), 0, shell);
            break;
        }
        case 2: {  // peanut
            // The circles are 0.76 apart with radii of 0.42, so they overlap. Inking both before
            // filling either keeps the waist free of a dividing line.
            for (float y : {-0.38f, 0.38f}) r.Fill(circle(f, 0, y, 0.42f), ink, f.Ink());
            for (float y : {-0.38f, 0.38f}) r.Fill(circle(f, 0, y, 0.42f), lit(f, 0, y, 0.42f, c));
            for (Pt p : {Pt{-0.15f, -0.5f}, Pt{0.15f, -0.3f}, Pt{-0.1f, 0.3f}, Pt{0.18f, 0.5f}, Pt{0.0f, 0.0f}})
                r.Fill(circle(f, p.x, p.y, 0.05f), Shade(c, 0.25f));
            break;
        }
        default: {  // almond
            const Polygon shape = almond(f, {-0.1f, 0.85f}, {0.1f, -0.85f}, 0.95f, 0.7f);
            r.Outlined(shape, lit(f, 0, 0, 0.8f, c), ink, f.Ink());
            for (float x : {-0.2f, 0.05f, 0.25f})
                r.Fill(capsule(f, x, -0.4f, x - 0.05f, 0.4f, 0.02f), Shade(c, 0.25f), 0, shape);
            break;
        }
    }
}

void sand(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xe8c888, 0xd8a868}, v);
    std::vector<Pt> heap;
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24 * 2 - 1;
        // A bell curve with its peak at 0.6 - 0.95 = -0.35, falling to about 0.49 at both ends.
        // Polygon joins these ends with a straight line, which forms the flat foot of the heap.
        heap.push_back(f(t * 0.9f, 0.6f - 0.95f * std::exp(-t * t * 2.2f)));
    }
    const Polygon mound(std::move(heap));
    r.Outlined(mound, vertical(f, -0.35f, 0.6f, Tint(c, 0.35f), Shade(c, 0.12f)), Shade(c, 0.5f), f.Ink());
    // A fixed start value makes the grains fall in the same places on every run, while adding the
    // variant gives each one its own scatter. The unsigned arithmetic that follows wraps on
    // overflow, which is well defined.
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(v);
    for (int i = 0; i < 14; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Ten bits become a number from 0 to 1, stretched here to -0.7 to 0.7 and for y to -0.2 to
        // 0.6. The generator steps once for each coordinate, so x and y differ.
        const float x = static_cast<float>(seed >> 8 & 1023) / 1023 * 1.4f - 0.7f;
        seed = seed * 1664525u + 1013904223u;
        const float y = static_cast<float>(seed >> 8 & 1023) / 1023 * 0.8f - 0.2f;
        // Grains are scattered over a rectangle wider than the top of the heap; the clip drops
        // those that miss it.
        r.Fill(circle(f, x, y, 0.035f), Shade(c, 0.3f), 0, mound);
    }
}

void crystals(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xa070e8, 0x50d0e8, 0xf088c8}, v);
    struct Prism {
        float x, angle, height, width;
    };
    // The outer two lean away from the middle, as their angles share the sign of their x. The
    // tallest is listed last so that it stands in front.
    const Prism prisms[] = {{-0.35f, -0.35f, 1.1f, 0.3f}, {0.35f, 0.35f, 1.0f, 0.28f}, {0.0f, 0.0f, 1.5f, 0.36f}};
    for (const Prism& p : prisms) {
        const float s = std::sin(p.angle), k = std::cos(p.angle);
        // Maps prism space to the frame: u runs up the axis from a foot at y = 0.75, w across it.
        // With no tilt, at(1.5, 0) of the middle prism is (0, -0.75). Outlines use both -width and
        // +width, so width is half the real one.
        auto at = [&](float u, float w) { return Pt{p.x + s * u + k * w, 0.75f - k * u + s * w}; };
        // The sides stop 0.3 short of the full height and the middle goes on to the tip, which
        // makes the point. A height below 0.3 would fold the outline.
        const Polygon outline = polygon(f, {at(0, -p.width), at(p.height - 0.3f, -p.width), at(p.height, 0),
                                            at(p.height - 0.3f, p.width), at(0, p.width)});
        r.Outlined(outline, Tint(c, 0.15f), Shade(c, 0.6f), f.Ink());
        // Darkening the half on the positive side of the axis splits the prism into a lit and a
        // shaded face.
        r.Fill(polygon(f, {at(0, 0), at(p.height - 0.3f, 0), at(p.height, 0), at(p.height - 0.3f, p.width),
                           at(0, p.width)}),
               Shade(c, 0.2f), 0, outline);
        r.Fill(polygon(f, {at(0.1f, -p.width * 0.7f), at(p.height - 0.35f, -p.width * 0.7f),
                           at(p.height - 0.4f, -p.width * 0.4f), at(0.1f, -p.width * 0.4f)}),
               Rgba{1, 1, 1, 0.5f}, 0, outline);
    }
    // Drawn last to hide the feet of the prisms around y = 0.75.
    r.Fill(ellipse(f, 0, 0.8f, 0.75f, 0.14f), Hex(0x6a5a4a));
}

enum class Form { Ingot, Nugget, Coin, Bar };

void metal(Raster& r, const Frame& f, Rgba c, Form form) {
    // The lighter and darker tones are derived once from the base colour, so all forms of a metal
    // match.
    const Rgba ink = Shade(c, 0.6f), light = Tint(c, 0.55f), dark = Shade(c, 0.25f);
    switch (form) {
        case Form::Ingot:
        case Form::Bar: {
            // Ingot and bar share one drawing and differ in how high the top edge lies, which
            // makes the bar flatter.
            const float h = form == Form::Bar ? 0.3f : 0.45f;
            const Polygon outline = polygon(f, {{-0.55f, -h}, {0.55f, -h}, {0.9f, 0.45f}, {-0.9f, 0.45f}});
            r.Outlined(outline, c, ink, f.Ink());
            // The top face ends at y = 0.05, leaving the plain colour of the outline's fill as the
            // front. The darker polygon after it covers the right side, away from the light.
            r.Fill(polygon(f, {{-0.55f, -h}, {0.55f, -h}, {0.4f, 0.05f}, {-0.4f, 0.05f}}),
                   Paint::Linear(f(0, -h), light, f(0, 0.05f), c));
            r.Fill(polygon(f, {{0.4f, 0.05f}, {0.55f, -h}, {0.9f, 0.45f}, {0.6f, 0.45f}}), dark);
            r.Fill(polygon(f, {{-0.2f, -h + 0.05f}, {0.0f, -h + 0.05f}, {-0.25f, 0.0f}, {-0.45f, 0.0f}}),
                   Rgba{1, 1, 1, 0.5f});
            break;
        }
        case Form::Nugget: {
            // The factors swing between 0.78 and 1.1, more than for a pebble, which makes the lump
            // look craggy.
            const Polygon shape = lump(f, 0, 0.1f, 0.75f, 0.6f, {1.0f, 0.78f, 1.08f, 0.85f, 1.0f, 0.8f, 1.1f});
            r.Outlined(shape, Paint::Radial(f(-0.25f, -0.2f), f.L(1.0f), light, dark), ink, f.Ink());
            gloss(r, f, -0.25f, -0.15f, 0.18f, 0.07f, 0.7f);
            gloss(r, f, 0.3f, 0.15f, 0.08f, 0.05f, 0.5f);
            break;
        }
        case Form::Coin: {
            r.Outlined(circle(f, 0, 0, 0.8f), Paint::Linear(f(-0.6f, -0.6f), light, f(0.6f, 0.6f), dark), ink, f.Ink());
            // At the preview's scale of 16 the width would be 0.96 pixel, so the floor keeps the
            // inner rim a full pixel; at full size it is about 1.69.
            r.Fill(Ring{f(0, 0), f.L(0.6f), std::max(1.0f, f.L(0.06f))}, WithAlpha(ink, 0.6f));
            // Ten points alternate between the tips and notches of a five-pointed star, embossed
            // in a slightly darker tone.
            r.Fill(polygon(f, {{0, -0.38f},
                               {0.11f, -0.12f},
                               {0.38f, -0.1f},
                               {0.17f, 0.08f},
                               {0.24f, 0.36f},
                               {0, 0.2f},
                               {-0.24f, 0.36f},
                               {-0.17f, 0.08f},
                               {-0.38f, -0.1f},
                               {-0.11f, -0.12f}}),
                   Shade(c, 0.15f));
            gloss(r, f, -0.3f, -0.35f, 0.25f, 0.08f, 0.55f);
            break;
        }
    }
}

void copper(Raster& r, const Frame& f, int v) {
    // The list is as long as the palette, so each colour comes in one form of its own.
    const Form forms[] = {Form::Ingot, Form::Nugget, Form::Coin, Form::Bar};
    metal(r, f, pick(std::array{0xc8703a, 0xb85a2a, 0xd88a4a, 0xa86038}, v), forms[v % 4]);
}
void silver(Raster& r, const Frame& f, int v) {
    // Two forms for two tones: even variants are ingots, odd ones coins.
    metal(r, f, pick(std::array{0xc0c6d0, 0xa8b0bc}, v), v % 2 == 0 ? Form::Ingot : Form::Coin);
}
void gold(Raster& r, const Frame& f, int v) {
    const Form forms[] = {Form::Ingot, Form::Nugget, Form::Coin};
    metal(r, f, pick(std::array{0xf0c030, 0xe8b020, 0xf8d048}, v), forms[v % 3]);
}

void pearl(Raster& r, const Frame& f, int v) {
    const Rgba c = pick(std::array{0xf4f0ec, 0xf4d4dc, 0x4a4a5a, 0xf0dca8}, v);
    // The gradient is wider than the pearl, so the colour falls off slowly from near white to a
    // shaded rim and keeps a soft roundness.
    r.Outlined(circle(f, 0, 0.05f, 0.68f), Paint::Radial(f(-0.25f, -0.2f), f.L(1.1f), Tint(c, 0.7f), Shade(c, 0.25f)),
               Shade(c, 0.55f), f.Ink());
    // A very faint ring inside the rim gives a hint of sheen; it lies over the body and under the
    // gloss.
    r.Fill(Ring{f(0, 0.05f), f.L(0.5f), std::max(1.0f, f.L(0.08f))}, Rgba{1, 1, 1, 0.12f});
    gloss(r, f, -0.25f, -0.25f, 0.16f, 0.1f, 0.85f);
}

// Goods whose name the table does not know still get a distinct, readable picture.
void unknownGoods(Raster& r, const Frame& f, int v, std::size_t stage) {
    // The colour depends on the stage alone, so its variants match: stage 0 gives 0x305070 and
    // stage 1 gives 0x5a6b7d. The mask drops what overflows 24 bits for high stages.
    const Rgba c = Hex(static_cast<std::uint32_t>(0x305070 + stage * 0x2a1b0d) & 0xffffff);
    // Stage and variant together choose the cut, so successive variants differ in shape. The cast
    // relies on Cut having exactly four values numbered from 0; a fifth cut would not appear here
    // until the modulus grows.
    gem(r, f, Tint(c, 0.2f), static_cast<Cut>((stage + static_cast<std::size_t>(v)) % 4));
}

// Built on the first call and kept for the rest of the run. The keys must equal the stage data's
// subject names letter for letter, as a name that differs even in case falls back to a gem.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"Leaves", leaf},        {"Sugar", sugar},       {"Seeds", seed},        {"Berries", berry},
        {"Mushrooms", mushroom}, {"Honeydew", honeydew}, {"Crumbs", crumb},      {"Pebbles", pebble},
        {"Twigs", twig},         {"Resin", resin},       {"Petals", petal},      {"Acorns", acorn},
        {"Nectar", nectar},      {"Grain", grain},       {"Moss", moss},         {"Amber", amber},
        {"Clay", clay},          {"Salt", salt},         {"Coffee", coffee},     {"Cocoa", cocoa},
        {"Nuts", nut},           {"Sand", sand},         {"Crystals", crystals}, {"Copper", copper},
        {"Silver", silver},      {"Gold", gold},         {"Pearls", pearl},      {"Rubies", ruby},
        {"Emeralds", emerald},   {"Diamonds", diamond},
    };
    return table;
}

}  // namespace

// Appends, for each stage in order, one sprite per variant and then the preview, leaving what is
// already in the list in place.
void PaintSubjects(const std::vector<StageDataEntry>& stages, SpriteList& out) {
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        const StageDataEntry& entry = stages[stage];
        const auto found = painters().find(entry.NameSubject);
        // The fallback is wrapped in a Painter so both branches have the same type, and it
        // captures the stage number, which the ordinary painters do not take. From here on both
        // kinds are called alike.
        const Painter paint =
            found != painters().end()
                ? found->second
                : Painter([stage](Raster& r, const Frame& f, int v) { unknownGoods(r, f, v, stage); });
        // May be zero; the loop then paints nothing, but the stage still gets its preview.
        const int variants = static_cast<int>(entry.SubjectVariants.size());
        for (int v = 0; v < variants; ++v) {
            Raster r(kSize, kSize);
            // A new raster for each variant, centred at (32, 32), so nothing carries over from the
            // one before.
            paint(r, {{kSize / 2.0f, kSize / 2.0f}, kSize * 0.44f}, v);
            out.push_back(r.ToSprite(entry.SubjectVariants[static_cast<std::size_t>(v)]));
        }
        // The preview: three of the goods in a little pile, back one first.
        Raster r(kSize, kSize);
        // One place at the top middle and two lower down at the sides. Each copy is about 32
        // pixels wide and so overlaps the others, and since later ones cover earlier ones, the
        // back place has to come first.
        const Pt places[] = {
            {kSize * 0.5f, kSize * 0.34f}, {kSize * 0.3f, kSize * 0.66f}, {kSize * 0.7f, kSize * 0.66f}};
        // Two variants fill the places as 0, 1, 0. With none, the test avoids a modulo by zero and
        // the places use 0, 1 and 2, which the painters wrap to their own palettes.
        for (int i = 0; i < 3; ++i) paint(r, {places[i], kSize * 0.25f}, variants > 0 ? i % variants : i);
        out.push_back(r.ToSprite(entry.SubjectPreview));
    }
}

}  // namespace content::art
