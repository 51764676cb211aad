// The stages' cardboard boxes and their lids, in the cardboard's own colours (the scene shows them
// untinted; the blur copies only fade them).
#include "content/art/Painters.h"
#include "content/art/Raster.h"
#include "content/art/SpriteNames.h"

namespace content::art {
namespace {

constexpr Rgba kCardboard = Hex(0xd2a060), kCardboardInk = Hex(0x6a4420), kTape = Hex(0xe8cf98);

std::shared_ptr<engine::Sprite> box() {
    constexpr int kSize = 128;
    Raster r(kSize, kSize);
    const RoundRect body{6, 10, 122, 122, 8};
    r.Outlined(body, Paint::Linear({0, 10}, Tint(kCardboard, 0.12f), {0, 122}, Shade(kCardboard, 0.12f)), kCardboardInk,
               3);
    // The open top: the inside of the box in shadow, and the rim of its front wall.
    r.Fill(RoundRect{12, 14, 116, 30, 4}, Shade(kCardboard, 0.45f));
    r.Fill(RoundRect{6, 28, 122, 34, 0}, Shade(kCardboard, 0.2f), 0, body);
    // Fold lines and a strip of tape down the front.
    r.Fill(RoundRect{52, 34, 76, 119, 0}, kTape, 0, body);
    r.Fill(RoundRect{52, 34, 53.5f, 119, 0}, WithAlpha(kCardboardInk, 0.35f));
    r.Fill(RoundRect{74.5f, 34, 76, 119, 0}, WithAlpha(kCardboardInk, 0.35f));
    // A printed "this way up" arrow pair, the box's one decoration.
    for (float x : {26.0f, 102.0f}) {
        r.Fill(Polygon{{{x, 56}, {x + 8, 66}, {x + 3, 66}, {x + 3, 78}, {x - 3, 78}, {x - 3, 66}, {x - 8, 66}}},
               WithAlpha(kCardboardInk, 0.55f));
    }
    r.Fill(RoundRect{9, 36, 14, 116, 2}, WithAlpha(Tint(kCardboard, 0.5f), 0.6f));
    return r.ToSprite(std::string(kBox));
}

std::shared_ptr<engine::Sprite> lid() {
    constexpr int kWidth = 128, kHeight = 26;
    Raster r(kWidth, kHeight);
    const RoundRect flap{3, 4, 125, 22, 5};
    r.Outlined(flap, Paint::Linear({0, 4}, Tint(kCardboard, 0.25f), {0, 22}, Shade(kCardboard, 0.1f)), kCardboardInk,
               2.5f);
    r.Fill(RoundRect{52, 4, 76, 22, 0}, kTape, 0, flap);
    r.Fill(RoundRect{6, 6, 122, 9, 2}, WithAlpha(Tint(kCardboard, 0.6f), 0.6f), 0, flap);
    return r.ToSprite(std::string(kBoxLid));
}

}  // namespace

void PaintBoxes(SpriteList& out) {
    out.push_back(box());
    out.push_back(lid());
}

}  // namespace content::art
