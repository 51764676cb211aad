/*
 * Checks the painted sprites by two routes. Three tests look sprites up by name in the shared
 * library, which the fixture fills through RegisterArt before each test body. The last one leaves
 * the library aside and runs the painters twice into separate lists, then compares the results.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/StageData.h"
#include "content/art/Art.h"
#include "content/art/Painters.h"
#include "content/art/SpriteNames.h"
#include "engine/ui/Sprite.h"

namespace {

using content::art::SpriteList;

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override { content::RegisterArt(); }
};

// Alpha sits in the top byte, so 0xffff0000 gives 255 and 0x80ff0000 gives 128.
std::uint32_t alpha(std::uint32_t pixel) { return pixel >> 24; }

TEST_F(ArtTest, EveryListedNameIsAShapeWithSoftSurroundings) {
    for (const std::string& name : content::art::SpriteNames()) {
        SCOPED_TRACE(name);
        const auto sprite = engine::SpriteLibrary::Get(name);
        ASSERT_NE(sprite, nullptr);
        ASSERT_GT(sprite->width, 0);
        ASSERT_GT(sprite->height, 0);
        ASSERT_EQ(sprite->pixels.size(), static_cast<std::size_t>(sprite->width) * sprite->height);
        const auto& px = sprite->pixels;
        // One fully opaque pixel and one under half alpha are enough: a blank sprite fails the
        // first check, a solid rectangle the second.
        EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](auto p) { return alpha(p) == 255; })) << "nothing opaque";
        EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](auto p) { return alpha(p) < 128; })) << "nothing see-through";
    }
}

TEST_F(ArtTest, EveryPictureTheStageDataNamesIsPainted) {
    for (const auto& entry : content::StageDataEntries()) {
        EXPECT_NE(engine::SpriteLibrary::Get(entry.AntPicture), nullptr) << entry.AntPicture;
        EXPECT_NE(engine::SpriteLibrary::Get(entry.SubjectPreview), nullptr) << entry.SubjectPreview;
        for (const auto& variant : entry.SubjectVariants)
            EXPECT_NE(engine::SpriteLibrary::Get(variant), nullptr) << variant;
    }
}

TEST_F(ArtTest, EachStagesAntAndGoodsLookDifferent) {
    const auto stages = content::StageDataEntries();
    auto pixelsOf = [](const std::string& name) { return engine::SpriteLibrary::Get(name)->pixels; };
    for (std::size_t a = 0; a < stages.size(); ++a) {
        // Starting at a + 1 meets each pair of stages once and keeps a stage from being compared
        // with itself.
        for (std::size_t b = a + 1; b < stages.size(); ++b) {
            EXPECT_NE(pixelsOf(stages[a].AntPicture), pixelsOf(stages[b].AntPicture)) << a << " and " << b;
            EXPECT_NE(pixelsOf(stages[a].SubjectPreview), pixelsOf(stages[b].SubjectPreview)) << a << " and " << b;
        }
        const auto& variants = stages[a].SubjectVariants;
        // Variants are held against the first one, so a list of none or one checks nothing here.
        for (std::size_t v = 1; v < variants.size(); ++v)
            EXPECT_NE(pixelsOf(variants[v]), pixelsOf(variants[0])) << variants[v];
    }
}

TEST_F(ArtTest, PaintingAgainGivesTheSamePixels) {
    const auto stages = content::StageDataEntries();
    auto paintAll = [&stages] {
        SpriteList sprites;
        content::art::PaintAnts(stages, sprites);
        content::art::PaintSubjects(stages, sprites);
        content::art::PaintBoxes(sprites);
        content::art::PaintFactory(sprites);
        content::art::PaintTrucks(sprites);
        content::art::PaintUi(sprites);
        return sprites;
    };
    // Each call starts from an empty list, so anything a painter carries over from the first run
    // shows up as a difference in the second.
    const SpriteList first = paintAll(), second = paintAll();
    // Must stop the test on a mismatch, since the loop indexes both lists by the first one's size.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->name, second[i]->name);
        EXPECT_EQ(first[i]->pixels, second[i]->pixels) << first[i]->name;
    }
}

}  // namespace
