// The factory's side: the building, the claws' strip of the lift, the conveyor belt and the road.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "content/Layout.h"
#include "content/art/Painters.h"
#include "content/art/Raster.h"
#include "content/art/SpriteNames.h"

namespace content::art {
namespace {

constexpr Rgba kSteel = Hex(0xb8c0cc), kSteelInk = Hex(0x3a4250);

// One look of the factory; the themes choose among them.
struct FactoryLook {
    std::string_view name;
    Rgba brick, brickInk, roof, glass;
    bool litWindows;  // the night's windows glow
    bool snow;        // the frost's roof wears snow
    Rgba signTop, signBottom, signTrim;
    Rgba slab, slabInk;
};

constexpr FactoryLook kLooks[] = {
    {"classic", Hex(0xb0563a), Hex(0x5a2418), Hex(0x5a6474), Hex(0xa8d8f0), false, false, Hex(0x3a4a5e), Hex(0x263242),
     Hex(0xe8d8a8), Hex(0x6a6e78), Hex(0x3a3e46)},
    {"meadow", Hex(0xc0703e), Hex(0x5e3018), Hex(0x4e7a46), Hex(0xb8e4f4), false, false, Hex(0x2e4a36), Hex(0x1e3426),
     Hex(0xe8e0b0), Hex(0x6e7a5e), Hex(0x3a4232)},
    {"night", Hex(0x6e3a30), Hex(0x2e1410), Hex(0x2e3444), Hex(0xffd870), true, false, Hex(0x1e2636), Hex(0x121824),
     Hex(0xa8b0c8), Hex(0x3a3e4a), Hex(0x1e2028)},
    {"desert", Hex(0xd8a868), Hex(0x7a5028), Hex(0xa0623a), Hex(0xc0e0f0), false, false, Hex(0x5a3e28), Hex(0x3e2a1a),
     Hex(0xf4e0b0), Hex(0xa08462), Hex(0x5e4a34)},
    {"frost", Hex(0x9a5a50), Hex(0x4a2420), Hex(0x5a6a80), Hex(0xd0ecff), false, true, Hex(0x34506e), Hex(0x22384e),
     Hex(0xe8f4ff), Hex(0x8a96a8), Hex(0x4e5868)},
};

static_assert(std::size(kLooks) == kFactoryLooks.size());

// The building: chimneys, a saw-tooth roof, brick walls with windows and the roller door where boxes
// leave. The counter's frame and the slab at its foot are pictures of their own; the labels sit on the
// frame in the middle and the upgrade button covers the lower middle, so the door and windows keep to
// the sides.
std::shared_ptr<engine::Sprite> building(const FactoryLook& look) {
    constexpr int kSize = 256;
    Raster r(kSize, kSize);
    const Rgba brick = look.brick, brickInk = look.brickInk, roof = look.roof;
    // Chimneys behind the roof.
    for (float x : {178.0f, 212.0f}) {
        r.Outlined(RoundRect{x, 8, x + 22, 70, 2},
                   Paint::Linear({x, 0}, Tint(brick, 0.05f), {x + 22, 0}, Shade(brick, 0.3f)), brickInk, 3);
        r.Fill(RoundRect{x - 3, 6, x + 25, 16, 2}, Hex(0x4a4e58));
        if (look.snow) r.Fill(RoundRect{x - 3, 2, x + 25, 9, 3}, Hex(0xf8fbff));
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
    r.Outlined(Polygon(std::move(teeth)), Paint::Linear({0, 34}, Tint(roof, 0.3f), {0, 74}, roof), Shade(roof, 0.5f),
               3);
    for (int i = 0; i < 4; ++i) {
        const float x = 12 + static_cast<float>(i) * 58;
        r.Fill(Polygon{{{x + 42, 40}, {x + 55, 40}, {x + 55, 70}, {x + 8, 70}}}, WithAlpha(look.glass, 0.8f));
        if (look.snow) r.Fill(Polygon{{{x + 2, 70}, {x + 40, 36}, {x + 44, 40}, {x + 8, 72}}}, Hex(0xf8fbff));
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
    // Windows on either side, a roller door at the left foot where boxes leave.
    const Rgba glassLow = look.litWindows ? Shade(look.glass, 0.2f) : Shade(look.glass, 0.35f);
    for (float x : {20.0f, 214.0f}) {
        r.Outlined(RoundRect{x, 182, x + 24, 206, 3},
                   Paint::Linear({x, 182}, Tint(look.glass, 0.4f), {x + 24, 206}, glassLow), Hex(0x2a3038), 2.5f);
        r.Fill(RoundRect{x + 11, 182, x + 13, 206, 0}, Hex(0x2a3038));
    }
    r.Outlined(RoundRect{16, 214, 62, 250, 2}, kSteel, kSteelInk, 2.5f);
    for (int i = 0; i < 5; ++i) {
        const float y = 219 + static_cast<float>(i) * 6;
        r.Fill(RoundRect{18, y, 60, y + 1.5f, 0}, WithAlpha(kSteelInk, 0.5f));
    }
    return r.ToSprite(FactoryPicture(look.name));
}

// The board the load dock's counter is written on, in white; stretched over the building's middle.
std::shared_ptr<engine::Sprite> counterFrame(const FactoryLook& look) {
    constexpr int kWidth = 192, kHeight = 84;
    Raster r(kWidth, kHeight);
    r.Outlined(RoundRect{4, 4, kWidth - 4, kHeight - 4, 10},
               Paint::Linear({0, 4}, look.signTop, {0, kHeight - 4}, look.signBottom), look.signTrim, 4);
    for (float x : {12.0f, kWidth - 12.0f}) r.Fill(Circle{{x, 12}, 2.5f}, look.signTrim);
    return r.ToSprite(FactoryCounterFramePicture(look.name));
}

// The concrete slab the building stands on.
std::shared_ptr<engine::Sprite> slab(const FactoryLook& look) {
    constexpr int kWidth = 256, kHeight = 20;
    Raster r(kWidth, kHeight);
    r.Outlined(RoundRect{2, 2, kWidth - 2, kHeight - 2, 4},
               Paint::Linear({0, 2}, Tint(look.slab, 0.15f), {0, kHeight - 2}, look.slab), look.slabInk, 2);
    for (int i = 1; i < 6; ++i) {
        const float x = static_cast<float>(i) * kWidth / 6;
        r.Fill(RoundRect{x, 4, x + 1.5f, kHeight - 4, 0}, WithAlpha(look.slabInk, 0.4f));
    }
    return r.ToSprite(FactoryBottomPicture(look.name));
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
    r.Fill(RoundRect{cx - 3, -2, cx + 3, static_cast<float>(height) + 2, 0},
           Paint::Linear({cx - 3, 0}, Tint(kSteel, 0.4f), {cx + 3, 0}, kSteel));
    for (int i = 0; i < kClaws; ++i) {
        const float y = pitch * (static_cast<float>(i) + 0.5f);
        const float h = pitch * 0.32f * squash;  // half height of a claw on the picture
        // A bracket on the chain with two hooked fingers that cradle a box from below.
        r.Outlined(RoundRect{cx - 12, y - h * 0.5f, cx + 12, y + h * 0.5f, 3},
                   Paint::Linear({0, y - h}, Tint(kSteel, 0.3f), {0, y + h}, kSteel), kSteelInk, 2);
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
    for (const FactoryLook& look : kLooks) {
        out.push_back(building(look));
        out.push_back(counterFrame(look));
        out.push_back(slab(look));
    }
    out.push_back(clawsStrip());
    out.push_back(clawsStripBlur());
    out.push_back(conveyor());
    out.push_back(conveyorStripes());
    out.push_back(road());
}

}  // namespace content::art
