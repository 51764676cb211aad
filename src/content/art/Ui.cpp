// Interface pictures. Those the scenes tint (buttons, panels, ripple, lock) are near white with grey
// shading and outlines, so the tint colours them; the rest (coin, hand, star, medals) carry their own colours.
#include <cmath>

#include "content/art/Painters.h"
#include "content/art/Raster.h"
#include "content/art/SpriteNames.h"

namespace content::art {
namespace {

// Draws the interface pictures in code and appends them as named sprites to the caller's list.
// PaintUi is the way in: it calls one painter per picture, and each painter makes its own Raster,
// lays shapes on it from back to front and turns it into a sprite under its name. The painters
// share no mutable state, so their order in PaintUi affects only the list, while the order of
// fills inside a painter decides what covers what. Coordinates are pixels with y growing
// downwards.
constexpr float kPi = 3.14159265f;

// Walks 2 * points vertices around c, even ones at the outer radius and odd ones at the inner.
// With five points the step is 36 degrees. Starting at -kPi / 2 puts the first tip straight up,
// since y grows downwards; turn, in radians, rotates it clockwise on screen. Zero points gives an
// empty polygon.
Polygon star(Pt c, float outer, float inner, int points = 5, float turn = 0) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + turn + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float radius = i % 2 ? inner : outer;
        p.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
    return p;
}

std::shared_ptr<engine::Sprite> coin() {
    constexpr int kSize = 64;
    Raster r(kSize, kSize);
    const Rgba gold = Hex(0xf4c030), ink = Hex(0x8a5a00);
    r.Outlined(Circle{{32, 32}, 28}, Paint::Linear({10, 6}, Hex(0xffe080), {54, 58}, Hex(0xd89a10)), ink, 2.5f);
    r.Fill(Ring{{32, 32}, 22, 2}, WithAlpha(ink, 0.45f));
    // A dollar sign: an S of two arcs and a bar through it.
    const Rgba sign = Shade(gold, 0.45f);
    // Dividing by 23 makes t reach exactly 1 on the last of the 24 steps. Each capsule spans kPi /
    // 24, slightly less than the step of about 0.054 * kPi, and its thickness closes the small
    // gap.
    for (int i = 0; i < 24; ++i) {
        const float t = static_cast<float>(i) / 23;
        const float a = kPi * 0.15f + t * kPi * 1.25f, b = a + kPi / 24;
        r.Fill(
            Capsule{{32 + std::cos(a) * 8, 24 - std::sin(a) * 6}, {32 + std::cos(b) * 8, 24 - std::sin(b) * 6}, 2.4f},
            sign);
        // The same arc turned half a circle about (32, 32): the upper one is centred at y 24, this
        // one at y 40, and together they make the S.
        r.Fill(
            Capsule{{32 - std::cos(a) * 8, 40 + std::sin(a) * 6}, {32 - std::cos(b) * 8, 40 + std::sin(b) * 6}, 2.4f},
            sign);
    }
    r.Fill(Capsule{{32, 13}, {32, 51}, 1.8f}, sign);
    r.Fill(Ellipse{{22, 18}, 8, 4, -0.6f}, Rgba{1, 1, 1, 0.55f});
    return r.ToSprite(std::string(kCoin));
}

std::shared_ptr<engine::Sprite> lock() {
    constexpr int kWidth = 72, kHeight = 88;
    Raster r(kWidth, kHeight);
    const Rgba ink = Hex(0x606060);
    // The ring and both legs get their ink, 1.5 larger, before any light fill. Outlining them one
    // by one would leave dark seams where the ring meets the legs. The clip at y 40 keeps the arch
    // and drops the ring's lower part.
    r.Fill(Ring{{36, 34}, 18, 8}, ink, 1.5f, RoundRect{0, 0, 72, 40, 0});
    r.Fill(RoundRect{14, 34, 22, 44, 0}, ink, 1.5f);
    r.Fill(RoundRect{50, 34, 58, 44, 0}, ink, 1.5f);
    r.Fill(Ring{{36, 34}, 18, 8}, Paint::Linear({18, 0}, Hex(0xffffff), {54, 0}, Hex(0xc8c8c8)), 0,
           RoundRect{0, 0, 72, 40, 0});
    // The legs line up with the ring's band: radius 18 and width 8 around x 36 give 14 to 22 and
    // 50 to 58.
    r.Fill(RoundRect{14, 34, 22, 44, 0}, Hex(0xf0f0f0));
    r.Fill(RoundRect{50, 34, 58, 44, 0}, Hex(0xd0d0d0));
    // Drawn after the shackle so that the body, starting at y 42, hides the leg ends at y 44.
    r.Outlined(RoundRect{6, 42, 66, 84, 8}, Paint::Linear({0, 42}, Hex(0xffffff), {0, 84}, Hex(0xd0d0d0)), ink, 2.5f);
    r.Fill(Circle{{36, 58}, 6}, Hex(0x505050));
    r.Fill(Polygon{{{33, 60}, {39, 60}, {41, 72}, {31, 72}}}, Hex(0x505050));
    return r.ToSprite(std::string(kLock));
}

// A bevelled rounded rectangle; the scene's tint gives the colour, the bevel the depth.
std::shared_ptr<engine::Sprite> button(std::string_view name, int width, int height, float radius) {
    Raster r(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    r.Fill(RoundRect{1, 3, w - 1, h - 1, radius}, Hex(0x8a8a8a));  // the lower lip
    // The face stops 4 pixels above the lip's bottom edge, so a strip of the lip stays visible: at
    // height 64 the face ends at 59 and the lip at 63.
    const RoundRect face{1, 1, w - 1, h - 5, radius};
    r.Fill(face, Paint::Linear({0, 1}, Hex(0xffffff), {0, h - 5}, Hex(0xdedede)));
    // The gloss is clipped to the face, so it cannot spill over the rounded corners. At 128 by 64
    // with radius 18 it runs from x 9 to 119 and from y 4 to about 27.
    r.Fill(RoundRect{radius * 0.5f, 4, w - radius * 0.5f, h * 0.42f, radius * 0.6f}, Rgba{1, 1, 1, 0.5f}, 0, face);
    return r.ToSprite(std::string(name));
}

std::shared_ptr<engine::Sprite> panel() {
    constexpr int kSize = 128;
    Raster r(kSize, kSize);
    // The shadow reaches y 126 while the panel's face ends at 122, so it shows mainly along the
    // bottom.
    r.Fill(RoundRect{2, 4, 126, 126, 22}, Rgba{0, 0, 0, 0.25f});
    r.Outlined(RoundRect{2, 2, 126, 122, 20}, Paint::Linear({0, 2}, Hex(0xffffff), {0, 122}, Hex(0xececec)),
               Hex(0xb0b0b0), 2);
    return r.ToSprite(std::string(kPanel));
}

// A dark screen in a rounded rim: the picture covers the screen, the rim stays around it, and before the
// video starts the empty screen stands in for it.
std::shared_ptr<engine::Sprite> squareMask(std::string_view name, int width, int height) {
    Raster r(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The inset of 7 leaves room inside the raster for the rim of width 6.
    r.Outlined(RoundRect{7, 7, w - 7, h - 7, 14}, Paint::Linear({0, 7}, Hex(0x2a3140), {0, h - 7}, Hex(0x161a22)),
               Hex(0x5a6478), 6);
    return r.ToSprite(std::string(name));
}

std::shared_ptr<engine::Sprite> cloud() {
    constexpr int kWidth = 128, kHeight = 64;
    Raster r(kWidth, kHeight);
    const Circle puffs[] = {{{30, 40}, 18}, {{54, 28}, 22}, {{80, 30}, 20}, {{100, 42}, 16}};
    const RoundRect base{14, 36, 114, 58, 11};
    // One gradient in picture coordinates serves the puffs and the base, so overlapping shapes
    // have the same colour at the same height and merge without seams.
    const Paint white = Paint::Linear({0, 8}, Hex(0xffffff), {0, 58}, Hex(0xe4eef6));
    for (const Circle& c : puffs) r.Fill(c, white);
    r.Fill(base, white);
    return r.ToSprite(std::string(kCloud));
}

std::shared_ptr<engine::Sprite> hand() {
    constexpr int kSize = 96;
    Raster r(kSize, kSize);
    const Rgba skin = Hex(0xf8d0a8), ink = Hex(0x7a4a30), cuff = Hex(0x3a7ad0);
    // A pointing hand seen from the back, index finger up and to the left, where the tap lands.
    const Capsule finger{{24, 12}, {37, 46}, 8};
    const Ellipse palm{{52, 58}, 22, 20, 0.2f};
    const Capsule knuckles[] = {{{52, 42}, {58, 50}, 7}, {{62, 46}, {68, 54}, 7}, {{68, 54}, {72, 62}, 6}};
    const Capsule thumb{{32, 60}, {44, 66}, 7};
    // All the ink goes down before any flesh, so the later fills cover the inner lines and only
    // the outer contour of the hand remains.
    r.Fill(finger, ink, 2.5f);
    r.Fill(palm, ink, 2.5f);
    for (const Capsule& k : knuckles) r.Fill(k, ink, 2.5f);
    r.Fill(thumb, ink, 2.5f);
    // The cuff comes between the ink and the flesh, so the palm overlaps its upper edge.
    r.Outlined(RoundRect{54, 70, 84, 92, 4}, cuff, Shade(cuff, 0.5f), 2.5f);
    const Paint flesh = Paint::Radial({44, 40}, 40, Tint(skin, 0.3f), skin);
    r.Fill(palm, flesh);
    for (const Capsule& k : knuckles) r.Fill(k, flesh);
    r.Fill(thumb, flesh);
    r.Fill(finger, flesh);
    r.Fill(Ellipse{{25, 15}, 4, 5, -0.35f}, Tint(skin, 0.6f));
    r.Fill(Capsule{{46, 50}, {56, 56}, 1}, WithAlpha(ink, 0.4f));
    return r.ToSprite(std::string(kTutorialHand));
}

std::shared_ptr<engine::Sprite> ripple() {
    constexpr int kSize = 128;
    Raster r(kSize, kSize);
    // Opacity rises from zero at the centre to 0.35 at the edge, which keeps whatever lies under
    // the middle visible.
    r.Fill(Circle{{64, 64}, 60}, Paint::Radial({64, 64}, 60, Rgba{1, 1, 1, 0}, Rgba{1, 1, 1, 0.35f}));
    r.Fill(Ring{{64, 64}, 56, 6}, Rgba{1, 1, 1, 1});
    return r.ToSprite(std::string(kTouchRipple));
}

std::shared_ptr<engine::Sprite> starPicture() {
    constexpr int kSize = 64;
    Raster r(kSize, kSize);
    // The centre sits 2 pixels low because a five-pointed star reaches 29 up from its centre but
    // only about 23.5 down.
    const Polygon shape = star({32, 34}, 29, 13);
    r.Outlined(shape, Paint::Linear({10, 6}, Hex(0xfff0a0), {54, 60}, Hex(0xf0a010)), Hex(0x9a5a00), 2.5f);
    r.Fill(Polygon{{{32, 12}, {36, 26}, {28, 26}}}, Rgba{1, 1, 1, 0.55f});
    return r.ToSprite(std::string(kStar));
}

// Prestige medals: bronze, silver and gold rims in turn, with one to three stars at each metal.
std::shared_ptr<engine::Sprite> medal(int step) {
    constexpr int kSize = 64;
    Raster r(kSize, kSize);
    const Rgba metals[] = {Hex(0xc8804a), Hex(0xc8ccd8), Hex(0xf0c030)};
    // Steps count from 1, three to a metal. Step 5 gives index (4 / 3) % 3 = 1, silver, and 4 % 3
    // + 1 = 2 stars. After step 9 the metals start again at bronze while the ribbon keeps its
    // third colour.
    const Rgba metal = metals[((step - 1) / 3) % 3];
    const int stars = (step - 1) % 3 + 1;
    const Rgba ribbon = Hex(step <= 3 ? 0x3a7ad0 : step <= 6 ? 0xd04a4a : 0x7a4ad0);
    r.Fill(Polygon{{{18, 2}, {30, 2}, {34, 26}, {22, 30}}}, ribbon);
    r.Fill(Polygon{{{46, 2}, {34, 2}, {30, 26}, {42, 30}}}, Shade(ribbon, 0.2f));
    // The disc is painted over the lower ends of the ribbon, so the medal seems to hang from it.
    r.Outlined(Circle{{32, 40}, 21}, Paint::Linear({14, 20}, Tint(metal, 0.5f), {50, 60}, Shade(metal, 0.25f)),
               Shade(metal, 0.6f), 2.5f);
    r.Fill(Ring{{32, 40}, 16, 1.5f}, WithAlpha(Shade(metal, 0.5f), 0.6f));
    const Rgba starColour = Tint(metal, 0.7f);
    if (stars == 1) {
        r.Outlined(star({32, 41}, 10, 4.5f), starColour, Shade(metal, 0.6f), 1.2f);
    } else {
        for (int i = 0; i < stars; ++i) {
            // Centres the row on x 32 at a spacing of 9: two stars sit at -4.5 and 4.5, three at
            // -9, 0 and 9. The halving must be done in float, or two stars would be off centre.
            const float offset = (static_cast<float>(i) - static_cast<float>(stars - 1) / 2) * 9;
            // A negative lift moves up, so the middle one of three stars stands 4 pixels higher.
            const float lift = stars == 3 && i == 1 ? -4.0f : 0.0f;
            r.Outlined(star({32 + offset, 42 + lift}, 6.5f, 3), starColour, Shade(metal, 0.6f), 1);
        }
    }
    return r.ToSprite(PrestigeIcon(step));
}

}  // namespace

void PaintUi(SpriteList& out) {
    out.push_back(coin());
    out.push_back(lock());
    // The three buttons share one look and differ only in sprite name.
    out.push_back(button(kButtonLevelUp, 128, 64, 18));
    out.push_back(button(kButtonUpgrade, 128, 64, 18));
    out.push_back(button(kButton, 128, 64, 18));
    out.push_back(panel());
    out.push_back(cloud());
    out.push_back(hand());
    out.push_back(ripple());
    out.push_back(starPicture());
    out.push_back(squareMask(kSquareMaskA, 300, 170));
    out.push_back(squareMask(kSquareMaskB, 300, 200));
    // The loop starts at 1 and includes kPrestigeSteps, because medal subtracts 1 before choosing
    // the metal and the star count.
    for (int step = 1; step <= kPrestigeSteps; ++step) out.push_back(medal(step));
}

}  // namespace content::art
