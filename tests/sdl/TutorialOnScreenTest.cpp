// The tutorial's hands as the player sees them: the truck's hand is drawn beside the parked truck's
// front, over the road and the golden ant's path below it, not behind them.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "sdl/GameWindowFixture.h"
#include "windows/Tutorial.h"

namespace engine::test {
namespace {

class TutorialOnScreenTest : public GameWindowFixture {};

TEST_F(TutorialOnScreenTest, TheTruckHandIsSeenBesideTheParkedTruck) {
    Boot();
    auto* tutorial = World::Get().FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    GameObject* hand = tutorial->_handAuto.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_FALSE(hand->ActiveSelf());
    const Picture without = Screenshot();
    hand->SetActive(true);  // as the tutorial shows it while a truck loads; shot before its next step
    const Picture with = Screenshot();

    // The truck stops with its front at canvas x 570.
    Vec2 corners[4];
    hand->Transform().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 570, 4) << "the hand is not at the front of the parked truck";
    const PixelRect overColumn = PixelRect::Of(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    int changed = 0;
    for (int y = overColumn.top; y < overColumn.bottom; ++y) {
        for (int x = overColumn.left; x < overColumn.right; ++x)
            changed += Near(without.At(x, y), with.At(x, y), 12) ? 0 : 1;
    }
    EXPECT_GT(changed, overColumn.Area() / 5) << "the hand is hidden";
}

}  // namespace
}  // namespace engine::test
