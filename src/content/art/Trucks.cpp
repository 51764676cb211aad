// The delivery truck (facing right: it drives in from the left) and the small truck slots of the
// dispatch row.
#include "content/art/Painters.h"
#include "content/art/Raster.h"
#include "content/art/SpriteNames.h"

namespace content::art {
namespace {

constexpr Rgba kTyre = Hex(0x26262c);

void wheel(Raster& r, Pt c, float radius) {
    r.Fill(Circle{c, radius}, kTyre);
    r.Fill(Circle{c, radius * 0.55f}, Paint::Radial({c.x - 2, c.y - 2}, radius * 0.6f, Hex(0xe8ecf0), Hex(0x9098a4)));
    r.Fill(Circle{c, radius * 0.18f}, Hex(0x50545c));
}

// The box count is written in white on the cargo box, left of centre, so the cargo box is a strong blue.
std::shared_ptr<engine::Sprite> truck() {
    constexpr int kWidth = 256, kHeight = 128;
    Raster r(kWidth, kHeight);
    const Rgba cargo = Hex(0x2e6ab8), cab = Hex(0xe8a020), ink = Hex(0x1e2430);
    r.Fill(Ellipse{{128, 118}, 116, 6}, Rgba{0, 0, 0, 0.25f});
    // Chassis.
    r.Outlined(RoundRect{10, 88, 246, 102, 4}, Hex(0x4a4e58), ink, 2);
    // Cargo box.
    const RoundRect box{8, 14, 168, 92, 8};
    r.Outlined(box, Paint::Linear({0, 14}, Tint(cargo, 0.2f), {0, 92}, Shade(cargo, 0.2f)), ink, 3);
    for (int i = 1; i < 6; ++i) {
        const float x = 8 + static_cast<float>(i) * 26.7f;
        r.Fill(RoundRect{x, 18, x + 2, 88, 0}, WithAlpha(Shade(cargo, 0.4f), 0.35f), 0, box);
    }
    r.Fill(RoundRect{12, 18, 164, 24, 3}, WithAlpha(Tint(cargo, 0.6f), 0.5f));
    // Cab with its window and lamp.
    const Polygon cabShape{{{172, 92}, {172, 36}, {214, 36}, {240, 62}, {246, 70}, {246, 92}}};
    r.Outlined(cabShape, Paint::Linear({0, 36}, Tint(cab, 0.2f), {0, 92}, Shade(cab, 0.15f)), ink, 3);
    r.Fill(Polygon{{{180, 44}, {210, 44}, {230, 64}, {180, 64}}},
           Paint::Linear({180, 44}, Hex(0xe0f4ff), {230, 64}, Hex(0x80b8e0)));
    r.Fill(Polygon{{{186, 46}, {194, 46}, {186, 58}}}, Rgba{1, 1, 1, 0.7f});
    r.Fill(RoundRect{182, 72, 196, 75, 1.5f}, Shade(cab, 0.45f));
    r.Fill(RoundRect{238, 74, 248, 84, 3}, Hex(0xfff0b0));
    r.Fill(RoundRect{246, 86, 252, 98, 2}, Hex(0x7a808a));
    wheel(r, {50, 102}, 17);
    wheel(r, {88, 102}, 17);
    wheel(r, {210, 102}, 17);
    return r.ToSprite(std::string(kTruck));
}

// Tinted with the panel colour by the scene: a light rounded tile with a small truck drawn darker.
std::shared_ptr<engine::Sprite> truckSlot() {
    constexpr int kWidth = 80, kHeight = 60;
    Raster r(kWidth, kHeight);
    r.Outlined(RoundRect{2, 2, 78, 58, 10}, Paint::Linear({0, 2}, Hex(0xffffff), {0, 58}, Hex(0xd8d8d8)), Hex(0x9a9a9a),
               2);
    const Rgba mark = Hex(0x7a7a7a);
    r.Fill(RoundRect{14, 18, 48, 40, 3}, mark);
    r.Fill(Polygon{{{50, 40}, {50, 24}, {60, 24}, {67, 32}, {67, 40}}}, mark);
    for (float x : {24.0f, 58.0f}) {
        r.Fill(Circle{{x, 42}, 5.5f}, Hex(0xffffff));
        r.Fill(Circle{{x, 42}, 4}, mark);
    }
    return r.ToSprite(std::string(kTruckSlot));
}

}  // namespace

void PaintTrucks(SpriteList& out) {
    out.push_back(truck());
    out.push_back(truckSlot());
}

}  // namespace content::art
