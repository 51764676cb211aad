/*
 * Draws small hand-made draw lists through the SDL backend and checks single pixels of the picture
 * that comes back. SquareOnBlue builds the scene that three of the four tests share, and its
 * callback alters the square before it is drawn. Coordinates are window pixels with y growing
 * downwards. The last test opens a window of its own, wider than the design area.
 */
#include <cmath>
#include <functional>
#include <memory>

#include "engine/ui/Sprite.h"
#include "sdl/BackendFixture.h"

namespace engine::test {
namespace {

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Rgb kBluePixel{0, 0, 255};
constexpr Rgb kRedPixel{255, 0, 0};

class DrawListRendererTest : public BackendFixture {
protected:
    // A blue window with one red 200 x 200 square whose top-left corner is at (100, 200).
    DrawList SquareOnBlue(const std::function<void(DrawCommand&)>& change = {}) {
        DrawList list;
        list.commands.push_back(RectCommand(0, 0, kWidth, kHeight, kBlue));
        DrawCommand square = RectCommand(100, 200, 300, 400, kRed);
        // An empty function tests false and leaves the plain square. The change must run before
        // push_back, which stores a copy. The sprite test relies on the square being commands[1].
        if (change) change(square);
        list.commands.push_back(square);
        return list;
    }
};

TEST_F(DrawListRendererTest, ScreenshotShowsARectangleWhereItWasDrawn) {
    const Picture picture = Show(SquareOnBlue());
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    // Samples keep off the edges: the left one is x = 100, so 101 must be red and 97 blue.
    EXPECT_EQ(picture.At(101, 201), kRedPixel);
    EXPECT_EQ(picture.At(298, 398), kRedPixel);
    EXPECT_EQ(picture.At(200, 300), kRedPixel);
    EXPECT_EQ(picture.At(97, 300), kBluePixel);
    EXPECT_EQ(picture.At(303, 300), kBluePixel);
    EXPECT_EQ(picture.At(200, 197), kBluePixel);
    EXPECT_EQ(picture.At(200, 403), kBluePixel);
}

struct ShapeCase {
    const char* name;
    std::function<void(DrawCommand&)> change;
    std::vector<Vec2> covered, uncovered;
    Rgb coveredColour = kRedPixel;
};

// Rotates about the square's centre, clockwise on screen because y grows downwards. At 45 degrees
// the corner (100, 200) goes to about (200, 158.6), so (200, 165) becomes covered and (105, 205)
// is left bare.
Vec2 Turned(Vec2 p, float degrees) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    const Vec2 d = p - Vec2{200, 300};
    return Vec2{200, 300} + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

TEST_F(DrawListRendererTest, ShapesCoverWhatTheirFillCornersAndTurnLeave) {
    // A quarter clockwise from twelve covers the upper right of the centre (200, 300), so (250,
    // 250) is red and (150, 250) blue. With corner radius 50 the first arc is centred on (150,
    // 250), and (102, 202) lies about 68 away, outside it.
    const ShapeCase cases[] = {
        {"horizontal half",
         [](DrawCommand& c) { c.fillAmount = 0.5f; },
         {{110, 300}, {190, 300}},
         {{210, 300}, {290, 300}}},
        {"horizontal half from the end",
         [](DrawCommand& c) { c.fillAmount = 0.5f, c.fillFromEnd = true; },
         {{210, 300}, {290, 300}},
         {{110, 300}, {190, 300}}},
        {"vertical half from the bottom",
         [](DrawCommand& c) { c.fillMethod = FillMethod::Vertical, c.fillAmount = 0.5f; },
         {{200, 310}, {200, 390}},
         {{200, 210}, {200, 290}}},
        {"vertical half from the top",
         [](DrawCommand& c) { c.fillMethod = FillMethod::Vertical, c.fillAmount = 0.5f, c.fillFromEnd = true; },
         {{200, 210}, {200, 290}},
         {{200, 310}, {200, 390}}},
        {"radial quarter, clockwise from twelve",
         [](DrawCommand& c) { c.fillMethod = FillMethod::Radial360, c.fillAmount = 0.25f; },
         {{250, 250}, {290, 210}},
         {{150, 250}, {250, 350}, {150, 350}}},
        {"radial three quarters",
         [](DrawCommand& c) { c.fillMethod = FillMethod::Radial360, c.fillAmount = 0.75f; },
         {{250, 250}, {250, 350}, {150, 350}},
         {{150, 250}, {110, 210}}},
        {"radial quarter, anticlockwise",
         [](DrawCommand& c) { c.fillMethod = FillMethod::Radial360, c.fillAmount = 0.25f, c.fillFromEnd = true; },
         {{150, 250}},
         {{250, 250}, {150, 350}}},
        {"no fill", [](DrawCommand& c) { c.fillAmount = 0; }, {}, {{200, 300}}},
        {"rounded corners",
         [](DrawCommand& c) { c.cornerRadius = 50; },
         {{200, 202}, {102, 300}, {200, 300}},
         {{102, 202}, {298, 202}, {102, 398}, {298, 398}}},
        {"turned 45 degrees by its corners",
         [](DrawCommand& c) {
             for (Vec2& p : c.corners) p = Turned(p, 45);
         },
         {{200, 165}, {335, 300}},
         {{105, 205}, {295, 395}}},
        {"clipped to a scroll view's viewport",
         [](DrawCommand& c) {
             // The viewport begins above the square, so what remains is x 150 to 250 and y 200 to
             // 350.
             c.clipped = true;
             c.clipMin = {150, 100};
             c.clipMax = {250, 350};
         },
         {{160, 210}, {240, 340}},
         {{140, 300}, {260, 300}, {200, 360}}},
        {"half transparent", [](DrawCommand& c) { c.color.a = 0.5f; }, {{200, 300}}, {{310, 300}}, {128, 0, 127}},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        const Picture picture = Show(SquareOnBlue(shape.change));
        for (Vec2 p : shape.covered) {
            // The tolerance takes up rounding in blends: half red over blue is 127.5 in both
            // channels.
            EXPECT_PRED3(Near, picture.At(int(p.x), int(p.y)), shape.coveredColour, 3) << "at " << p.x << ", " << p.y;
        }
        for (Vec2 p : shape.uncovered)
            EXPECT_EQ(picture.At(int(p.x), int(p.y)), kBluePixel) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(DrawListRendererTest, SpritesAreTintedAndUploadedAgainWhenTheirVersionChanges) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "test-swatch";
    sprite->width = sprite->height = 2;
    sprite->pixels.assign(4, 0xFF00FF00u);
    DrawList list = SquareOnBlue([&](DrawCommand& c) {
        c.color = {1, 1, 1, 1};
        c.sprite = sprite;
    });
    EXPECT_EQ(Show(list).At(200, 300), (Rgb{0, 255, 0}));

    // The bytes read as alpha, red, green, blue. Green alone can't show a swap of red and blue,
    // but this yellow would turn cyan and come out blue under the tint. A stale green texture
    // would come out black.
    sprite->pixels.assign(4, 0xFFFFFF00u);
    ++sprite->version;
    list.commands[1].color = {1, 0, 1, 1};  // the tint multiplies: yellow under magenta is red
    EXPECT_EQ(Show(list).At(200, 300), kRedPixel);
}

TEST_F(DrawListRendererTest, WindowsOutsideThePortraitShapeGetBlackBars) {
    SdlBackend wide;
    ASSERT_TRUE(wide.Open(800, 960));
    DrawList list;
    list.commands.push_back(RectCommand(0, 0, 800, 960, kRed));
    list.overlay.push_back(RectCommand(0, 0, 20, 20, kBlue));
    const Picture picture = Show(wide, list);
    ASSERT_EQ(picture.width, 800);
    EXPECT_EQ(picture.At(400, 480), kRedPixel);
    // (800 - 540) / 2 = 130, so the design area spans x 130 to 670 and both bar samples lie
    // outside it, though the red rectangle covers the whole width.
    EXPECT_EQ(picture.At(100, 480), (Rgb{0, 0, 0})) << "the design area is 540 wide, centred";
    EXPECT_EQ(picture.At(700, 480), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.At(10, 10), kBluePixel) << "the overlay draws over the bars";
}

}  // namespace
}  // namespace engine::test
