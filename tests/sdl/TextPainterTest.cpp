/*
 * Draws text through the backend and judges it by the pixels that come back. InkOf reduces a
 * picture to the box around its non-black pixels, and the tests compare that box with the
 * rectangle, the alignment or the box of another text. No glyph shapes are compared, so the bounds
 * are loose. Text must not be drawn in black, as it would not count as ink.
 */
#include <algorithm>

#include "sdl/BackendFixture.h"

namespace engine::test {
namespace {

// The box around every pixel that is not the black background.
struct Ink {
    // Starting values that the first inked pixel replaces on all four sides. While right is still
    // -1 there is no ink, and Width and Height mean nothing, so check Any first. The edges are
    // inclusive: left 10 and right 12 make a width of 3.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Any() const { return right >= 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Ink InkOf(const Picture& picture) {
    Ink ink;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) == Rgb{}) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The text is white unless the caller changes the colour afterwards.
DrawCommand TextCommand(std::vector<TextRun> runs, TextAlign align, float left, float top, float right, float bottom) {
    DrawCommand c = RectCommand(left, top, right, bottom, {1, 1, 1, 1});
    c.kind = DrawCommand::Kind::Text;
    c.runs = std::move(runs);
    c.align = align;
    return c;
}

class TextPainterTest : public BackendFixture {
protected:
    Ink Draw(const DrawCommand& text) {
        DrawList list;
        list.commands.push_back(text);
        return InkOf(Show(list));
    }
};

TEST_F(TextPainterTest, TextInksOnlyInsideItsRectangleInItsColour) {
    DrawCommand text = TextCommand({{"Tunnel Works", 40}}, TextAlign::MiddleCenter, 40, 100, 500, 300);
    text.color = {0, 1, 0, 1};
    DrawList list;
    list.commands.push_back(text);
    const Picture picture = Show(list);
    const Ink ink = InkOf(picture);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.left, 40);
    EXPECT_LE(ink.right, 500);
    EXPECT_GE(ink.top, 100);
    EXPECT_LE(ink.bottom, 300);
    int green = 0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            const Rgb c = picture.At(x, y);
            EXPECT_EQ(c.r, 0);
            EXPECT_EQ(c.b, 0);
            // Counts only fully green pixels; the softer ones at glyph edges may be darker but
            // must still hold no red or blue.
            green += c.g == 255;
        }
    }
    EXPECT_GT(green, 100);
}

TEST_F(TextPainterTest, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        TextAlign align;
        int column, row;  // third of the rectangle the ink's centre falls in
    };
    const Case cases[] = {{TextAlign::UpperLeft, 0, 0},    {TextAlign::UpperRight, 2, 0},
                          {TextAlign::MiddleCenter, 1, 1}, {TextAlign::MiddleLeft, 0, 1},
                          {TextAlign::LowerCenter, 1, 2},  {TextAlign::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const Ink ink = Draw(TextCommand({{"Go", 40}}, c.align, 0, 0, 540, 600));
        ASSERT_TRUE(ink.Any());
        // The rectangle is 540 by 600, so a third is 180 wide and 200 high. Integer division gives
        // the index: a centre at x 270 falls in column 1, one at 400 in column 2.
        EXPECT_EQ((ink.left + ink.right) / 2 / 180, c.column);
        EXPECT_EQ((ink.top + ink.bottom) / 2 / 200, c.row);
    }
}

TEST_F(TextPainterTest, SizeTagsWrappingAndLineBreaksShapeTheLines) {
    const Ink small = Draw(TextCommand({{"Tunnel", 20}}, TextAlign::UpperLeft, 0, 0, 540, 960));
    const Ink mixed = Draw(TextCommand({{"Tunnel", 20}, {"Tunnel", 80}}, TextAlign::UpperLeft, 0, 0, 540, 960));
    // The second run is four times the size of the first, so the line should be about four times
    // as high and five times as wide (1 + 4). The bounds of 3 and 4 leave room for rounding.
    EXPECT_GT(mixed.Height(), 3 * small.Height());
    EXPECT_GT(mixed.Width(), 4 * small.Width());

    const std::vector<TextRun> sentence{{"the ants carry boxes to the factory", 40}};
    DrawCommand wrapped = TextCommand(sentence, TextAlign::UpperLeft, 20, 20, 220, 900);
    const Ink narrow = Draw(wrapped);
    EXPECT_LE(narrow.right, 220);
    EXPECT_GT(narrow.Height(), 3 * 40);

    wrapped.wrap = false;
    const Ink oneLine = Draw(wrapped);
    // The rectangle ends at x 220, so without wrapping the line runs on past it and is not
    // clipped.
    EXPECT_GT(oneLine.right, 400);
    EXPECT_LT(oneLine.Height(), 60);

    // Both words would fit side by side in 540 pixels, so only the line break can make the ink
    // this high; the single line above stays under 60.
    const Ink broken = Draw(TextCommand({{"ants\nboxes", 40}}, TextAlign::UpperLeft, 0, 0, 540, 960));
    EXPECT_GT(broken.Height(), 70);
}

}  // namespace
}  // namespace engine::test
