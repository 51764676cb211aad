// The upgrade window's rows as the player reads them: long values ("$21.1K -> $21.7K", "3961% -> 4000%")
// stand apart from the arrow between them and keep clear of the card's edge.
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "sdl/GameWindowFixture.h"
#include "ui/UIWindowSystem.h"
#include "windows/UICellUpdrage.h"

namespace engine::test {
namespace {

class UpgradeWindowOnScreenTest : public GameWindowFixture {};

struct InkRun {
    int begin, end;  // window pixel columns, end exclusive
};

// ASSERT_EQ inside the loop over the cells ends the whole test, so after one card with the wrong
// number of runs the later cards go unchecked.
TEST_F(UpgradeWindowOnScreenTest, LongValuesStandClearOfTheArrowAndTheCardsEdge) {
    Boot();
    auto* windows = director->UIWindowSystem();
    windows->ShowUpgradeFactoryWindow();
    ASSERT_EQ(windows->CurrentWindow(), WindowId::UpgradeFactory);
    for (int frame = 0; frame < 30; ++frame) Step();
    std::vector<UICellUpdrage*> cells;
    // A std::function, because the search calls itself for each child and a lambda held in auto
    // cannot name itself.
    std::function<void(GameObject&)> find = [&](GameObject& o) {
        if (auto* cell = o.GetComponent<UICellUpdrage>()) cells.push_back(cell);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) find(*o.Child(i));
    };
    find(*windows->GetWindowData(WindowId::UpgradeFactory)->Root.get());
    ASSERT_FALSE(cells.empty());
    const char* values[][2] = {{"$21.1K", "$21.7K"}, {"3961%", "4000%"}};
    // Even cells get the money pair and odd ones the percentages, so two cells are enough to cover
    // both. The texts all go in before the single screenshot, and the loop after it uses the same
    // i % 2 to name the failing value.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->_rootUpgrade->SetActive(true);
        cells[i]->_rootPass->SetActive(false);
        cells[i]->_valueCurrent1->SetText(values[i % 2][0]);
        cells[i]->_valueNext->SetText(values[i % 2][1]);
    }
    const Picture picture = Screenshot();

    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(values[i % 2][0]);
        Vec2 c[4];
        cells[i]->gameObject().Transform().GetWorldCorners(c);
        const float middleY = (c[0].y + c[2].y) / 2, middleX = (c[0].x + c[2].x) / 2;
        // From a little left of the card's middle, where the current value may begin, to its right edge.
        const PixelRect band = PixelRect::Of(middleX - 60, middleY - 14, c[2].x, middleY + 14);
        // One pixel, 12 to the right of the card's left edge on the band's middle row, stands for
        // the card's colour. It must be bare card, since all ink is judged against it.
        const Rgb card =
            picture.At(PixelRect::Of(c[0].x + 12, middleY, c[0].x + 13, middleY).left, (band.top + band.bottom) / 2);
        std::vector<InkRun> runs;
        for (int x = band.left; x < band.right; ++x) {
            bool ink = false;
            for (int y = band.top; y < band.bottom && !ink; ++y) {
                const Rgb p = picture.At(x, y);
                // Differences of 40 in each channel sum to 120 and still count as card; 41 in each
                // make 123 and count as ink.
                ink = std::abs(p.r - card.r) + std::abs(p.g - card.g) + std::abs(p.b - card.b) > 120;
            }
            if (!ink) continue;
            // With a run ending at 50, ink in column 54 joins it (54 - 50 = 4), while ink in
            // column 55 starts a new run.
            if (!runs.empty() && x - runs.back().end < 5) {  // the gaps between letters
                runs.back().end = x + 1;
            } else {
                runs.push_back({x, x + 1});
            }
        }
        ASSERT_EQ(runs.size(), 3u) << "the current value, the arrow and the next value run together";
        // The runs are in window pixels, so the wanted gaps are scaled to match: at a factor of
        // 0.5, 12 units are 6 pixels.
        const float unit = Canvas::ScaleFactor();
        for (std::size_t r = 1; r < runs.size(); ++r) {
            EXPECT_GE(runs[r].begin - runs[r - 1].end, 12 * unit) << "a value crowds the arrow";
        }
        EXPECT_GE(band.right - runs.back().end, 16 * unit) << "the next value crowds the card's edge";
    }
}

}  // namespace
}  // namespace engine::test
