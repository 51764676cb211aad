#include <gtest/gtest.h>

#include "content/art/Raster.h"

namespace {

using content::art::Circle;
using content::art::Hex;
using content::art::Raster;

// A run that never draws (headless) turns the painting off: the sprite keeps the size the game reads
// and gets no pixels.
TEST(RasterTest, WithPaintingOffAPictureKeepsItsSizeAndGetsNoPixels) {
    const Circle dot{{20, 15}, 10};
    Raster::SetPainting(false);
    Raster measured(40, 30);
    measured.Fill(dot, Hex(0xff0000));
    const auto unpainted = measured.ToSprite("measured");
    Raster::SetPainting(true);
    Raster painted(40, 30);
    painted.Fill(dot, Hex(0xff0000));
    const auto sprite = painted.ToSprite("painted");

    EXPECT_EQ(unpainted->width, 40);
    EXPECT_EQ(unpainted->height, 30);
    EXPECT_TRUE(unpainted->pixels.empty());
    ASSERT_EQ(sprite->pixels.size(), 40u * 30u);
    EXPECT_EQ(sprite->pixels[15 * 40 + 20], 0xffff0000u);
}

}  // namespace
