// The factory's side: the building, the claws' strip of the lift, the conveyor belt and the road.
#include <algorithm>
#include <cmath>

#include "content/Layout.h"
#include "content/art/Painters.h"
#include "content/art/Raster.h"
#include "content/art/SpriteNames.h"

namespace content::art {
namespace {

constexpr Rgba kSteel = Hex(0xb8c0cc), kSteelInk = Hex(0x3a4250);

// The factory's labels are white and sit on the sign in the middle; the upgrade button covers the
// lower middle, so the door and windows keep to the sides.
std::shared_ptr<engine::Sprite> building() {
    constexpr int kSize = 256;
    Raster r(kSize, kSize);
    const Rgba brick = Hex(0xb0563a), brickInk = Hex(0x5a2418), roof = Hex(0x5a6474);
    // Chimneys behind the roof, with a puff of smoke.
    for (float x : {178.0f, 212.0f}) {
        r.Outlined(RoundRect{x, 8, x + 22, 70, 2}, Paint::Linear({x, 0}, Hex(0x9a4a32), {x + 22, 0}, Hex(0x7a3622)), brickInk, 3);
        r.Fill(RoundRect{x - 3, 6, x + 25, 16, 2}, Hex(0x4a4e58));
    }
    // Saw-tooth roof.
    std::vector<Pt> teeth{Pt{12, 74}};
    for (int i = 0; i < 4; ++i) {
        const float x = 12 + static_cast<float>(i) * 58;
        teeth.push_back({x + 40, 34});
        teeth.push_back({x + 58, 34});
        teeth.push_back({x + 58, 74});
    }
    teeth.back() = {244, 74};
    r.Outlined(Polygon(std::move(teeth)), Paint::Linear({0, 34}, Tint(roof, 0.3f), {0, 74}, roof), Hex(0x2a3038), 3);
    for (int i = 0; i < 4; ++i) {
        const float x = 12 + static_cast<float>(i) * 58;
        r.Fill(Polygon{{{x + 42, 40}, {x + 55, 40}, {x + 55, 70}, {x + 8, 70}}}, WithAlpha(Hex(0xa8d8f0), 0.8f));
    }
    // Walls.
    const RoundRect wall{10, 72, 246, 250, 6};
    r.Outlined(wall, Paint::Linear({0, 72}, Tint(brick, 0.12f), {0, 250}, Shade(brick, 0.15f)), brickInk, 3);
    for (int row = 0; row < 12; ++row) {
        const float y = 84 + static_cast<float>(row) * 14;
        r.Fill(RoundRect{10, y, 246, y + 1.5f, 0}, WithAlpha(brickInk, 0.35f), 0, wall);
        for (int col = 0; col < 9; ++col) {
            const float x = 18 + static_cast<float>(col) * 28 + (row % 2 ? 14.0f : 0.0f);
            r.Fill(RoundRect{x, y - 12.5f, x + 1.5f, y, 0}, WithAlpha(brickInk, 0.25f), 0, wall);
        }
    }
    // The sign.
    r.Outlined(RoundRect{36, 92, 220, 168, 10}, Paint::Linear({0, 92}, Hex(0x3a4a5e), {0, 168}, Hex(0x263242)), Hex(0xe8d8a8), 4);
    for (float x : {44.0f, 212.0f}) r.Fill(Circle{{x, 100}, 2.5f}, Hex(0xe8d8a8));
    // Windows on either side, a roller door at the left foot where boxes leave.
    for (float x : {20.0f, 214.0f}) {
        r.Outlined(RoundRect{x, 182, x + 24, 206, 3}, Paint::Linear({x, 182}, Hex(0xd8f0ff), {x + 24, 206}, Hex(0x7ab0d8)), Hex(0x2a3038), 2.5f);
        r.Fill(RoundRect{x + 11, 182, x + 13, 206, 0}, Hex(0x2a3038));
    }
    r.Outlined(RoundRect{16, 214, 62, 250, 2}, kSteel, kSteelInk, 2.5f);
    for (int i = 0; i < 5; ++i) {
        const float y = 219 + static_cast<float>(i) * 6;
        r.Fill(RoundRect{18, y, 60, y + 1.5f, 0}, WithAlpha(kSteelInk, 0.5f));
    }
    r.Fill(RoundRect{6, 246, 250, 254, 3}, Hex(0x6a6e78));
    return r.ToSprite(std::string(kFactory));
}

// The lift scrolls this strip upward and wraps it after 0.8 of its pixel height (read as canvas
// units). The strip is shown kClaws times its pixel height tall, stretched, so for a seamless wrap one
// claw spacing on screen, lift height / kClaws, must equal 0.8 × pixel height.
constexpr int kClaws = 5;

std::shared_ptr<engine::Sprite> clawsStrip() {
    const int height = static_cast<int>(std::lround(layout::kLift.height / (0.8f * kClaws)));
    constexpr int kWidth = 64;
    Raster r(kWidth, height);
    const float pitch = static_cast<float>(height) / kClaws;
    // The picture is squeezed upright on screen, so shapes are drawn flattened by this much.
    const float squash = (layout::kLift.width * 0.5f / kWidth) / (layout::kLift.height / static_cast<float>(height));
    const float cx = kWidth / 2.0f;
    // The chain runs through the whole height and across the wrap.
    r.Fill(RoundRect{cx - 5, -2, cx + 5, static_cast<float>(height) + 2, 0}, kSteelInk);
    r.Fill(RoundRect{cx - 3, -2, cx + 3, static_cast<float>(height) + 2, 0}, Paint::Linear({cx - 3, 0}, Tint(kSteel, 0.4f), {cx + 3, 0}, kSteel));
    for (int i = 0; i < kClaws; ++i) {
        const float y = pitch * (static_cast<float>(i) + 0.5f);
        const float h = pitch * 0.32f * squash;  // half height of a claw on the picture
        // A bracket on the chain with two hooked fingers that cradle a box from below.
        r.Outlined(RoundRect{cx - 12, y - h * 0.5f, cx + 12, y + h * 0.5f, 3}, Paint::Linear({0, y - h}, Tint(kSteel, 0.3f), {0, y + h}, kSteel),
                   kSteelInk, 2);
        for (float side : {-1.0f, 1.0f}) {
            const Polygon finger{{{cx + side * 10, y - h * 0.3f},
                                  {cx + side * 28, y + h * 0.1f},
                                  {cx + side * 30, y - h * 0.9f},
                                  {cx + side * 24, y - h * 0.9f},
                                  {cx + side * 23, y - h * 0.15f},
                                  {cx + side * 10, y + h * 0.4f}}};
            r.Outlined(finger, Hex(0xf0b030), Hex(0x6a4400), 2);
        }
        r.Fill(Ellipse{{cx, y}, 3, 3 * squash}, Hex(0xf8f8f8));
    }
    return r.ToSprite(std::string(kClawsStrip));
}

// Laid over the strip as the lift speeds up: the claws smeared into streaks along the chain, so that the
// faster the lift, the less of the single claws can be made out.
std::shared_ptr<engine::Sprite> clawsStripBlur() {
    const int height = static_cast<int>(std::lround(layout::kLift.height / (0.8f * kClaws)));
    constexpr int kWidth = 64;
    Raster r(kWidth, height);
    const float pitch = static_cast<float>(height) / kClaws;
    const float cx = kWidth / 2.0f;
    r.Fill(RoundRect{cx - 5, -2, cx + 5, static_cast<float>(height) + 2, 0}, kSteelInk);
    for (int i = 0; i < kClaws; ++i) {
        const float top = pitch * static_cast<float>(i), bottom = top + pitch;
        // Fingers as streaks that fade out behind them, a bracket as a paler band on the chain.
        for (float side : {-1.0f, 1.0f}) {
            const float x0 = cx + side * 14, x1 = cx + side * 28;
            r.Fill(RoundRect{std::min(x0, x1), top, std::max(x0, x1), bottom, 4},
                   Paint::Linear({0, top}, Hex(0xf0b030, 0.05f), {0, bottom}, Hex(0xf0b030, 0.7f)));
        }
        r.Fill(RoundRect{cx - 12, top, cx + 12, bottom, 3},
               Paint::Linear({0, top}, WithAlpha(kSteel, 0.1f), {0, bottom}, WithAlpha(kSteel, 0.8f)));
    }
    return r.ToSprite(std::string(kClawsStripBlur));
}

// Tinted dark by the scene: a light belt with darker rollers.
std::shared_ptr<engine::Sprite> conveyor() {
    constexpr int kWidth = 240, kHeight = 30;
    Raster r(kWidth, kHeight);
    r.Fill(RoundRect{1, 4, 239, 26, 11}, Hex(0x909090));
    r.Fill(RoundRect{3, 6, 237, 24, 9}, Paint::Linear({0, 6}, Hex(0xffffff), {0, 24}, Hex(0xc8c8c8)));
    for (int i = 0; i < 9; ++i) {
        const Pt c{16 + static_cast<float>(i) * 26, 15};
        r.Fill(Circle{c, 6}, Hex(0x8a8a8a));
        r.Fill(Circle{c, 2}, Hex(0xe0e0e0));
    }
    return r.ToSprite(std::string(kConveyor));
}

// Slides by one stripe period (40 units) per loop of the belt's animation, so it is drawn 1:1 with a
// 40-pixel period to loop without a jump.
std::shared_ptr<engine::Sprite> conveyorStripes() {
    constexpr int kWidth = 240, kHeight = 30;
    Raster r(kWidth, kHeight);
    const RoundRect belt{3, 6, 237, 24, 9};
    for (int i = -1; i < 7; ++i) {
        const float x = static_cast<float>(i) * 40;
        r.Fill(Polygon{{{x + 10, 6}, {x + 22, 6}, {x + 30, 24}, {x + 18, 24}}}, Hex(0xe8b830), 0, belt);
    }
    return r.ToSprite(std::string(kConveyorStripes));
}

// Tinted dark by the scene: light tarmac with a dashed middle line, its upper edge fading into the verge.
std::shared_ptr<engine::Sprite> road() {
    constexpr int kWidth = 256, kHeight = 32;
    Raster r(kWidth, kHeight);
    r.Fill(RoundRect{0, 0, kWidth, kHeight, 0}, Paint::Linear({0, 0}, Hex(0xb8b8b8, 0), {0, 5}, Hex(0xb8b8b8)));
    r.Fill(RoundRect{0, 5, kWidth, kHeight, 0}, Paint::Linear({0, 5}, Hex(0xb8b8b8), {0, kHeight}, Hex(0x989898)));
    r.Fill(RoundRect{0, 5, kWidth, 8, 0}, Hex(0xe0e0e0));
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i) * 32 + 6;
        r.Fill(RoundRect{x, 14, x + 18, 18, 2}, Hex(0xffffff));
    }
    return r.ToSprite(std::string(kRoad));
}

}  // namespace

void PaintFactory(SpriteList& out) {
    out.push_back(building());
    out.push_back(clawsStrip());
    out.push_back(clawsStripBlur());
    out.push_back(conveyor());
    out.push_back(conveyorStripes());
    out.push_back(road());
}

}  // namespace content::art
