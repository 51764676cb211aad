// The tutorial's hands as the player sees them: a hand pointing at the factory's side is drawn over the
// stage column where it hangs across it, not behind it.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "sdl/GameWindowFixture.h"
#include "windows/Tutorial.h"

namespace engine::test {
namespace {

class TutorialOnScreenTest : public GameWindowFixture {};

TEST_F(TutorialOnScreenTest, TheTruckHandIsDrawnOverTheStageColumn) {
    Boot();
    auto* tutorial = World::Get().FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    GameObject* hand = tutorial->_handAuto.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_FALSE(hand->ActiveSelf());
    const Picture without = Screenshot();
    hand->SetActive(true);  // as the tutorial shows it while a truck loads; shot before its next step
    const Picture with = Screenshot();

    // The part of the hand below the column's top edge (canvas y 1300).
    Vec2 corners[4];
    hand->Transform().GetWorldCorners(corners);
    ASSERT_LT(corners[0].y, 1300 - 20) << "the hand no longer hangs over the column: the check says nothing";
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 483, 40) << "the hand is not where the truck stops";
    const PixelRect overColumn = PixelRect::Of(corners[0].x, corners[0].y, corners[2].x, 1300 - 4);
    int changed = 0;
    for (int y = overColumn.top; y < overColumn.bottom; ++y) {
        for (int x = overColumn.left; x < overColumn.right; ++x)
            changed += Near(without.At(x, y), with.At(x, y), 12) ? 0 : 1;
    }
    EXPECT_GT(changed, overColumn.Area() / 5) << "the hand is hidden behind the stage column";
}

}  // namespace
}  // namespace engine::test
