// The buttons that float over the game as the player meets them in the window: a drag that starts on
// one scrolls the stage column, every time, and a tap still presses it.
#include <gtest/gtest.h>

#include "bonuses/UIBoostMoneyButton.h"
#include "bonuses/UIGoldenAnt.h"
#include "bonuses/UIMoneyBoostButtonRoot.h"
#include "engine/World.h"
#include "engine/ui/ScrollRect.h"
#include "sdl/Finger.h"
#include "sdl/GameWindowFixture.h"

namespace engine::test {
namespace {

class FloatingButtonsWindowTest : public GameWindowFixture {};

Vec2 centerOf(const GameObject& object) { return object.Transform().Position().xy(); }

TEST_F(FloatingButtonsWindowTest, ADragThatStartsOnAFloatingButtonScrollsTheColumnAndATapPressesIt) {
    BootInWindow();
    if (HasFatalFailure()) return;
    auto& world = World::Get();
    auto* column = world.FindObjectOfType<ScrollRect>();
    auto* boost = world.FindObjectOfType<UIBoostMoneyButton>(true);
    auto* ant = world.FindObjectOfType<UIGoldenAnt>(true);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(boost, nullptr);
    ASSERT_NE(ant, nullptr);
    GameObject& money = boost->_rootOfButtonBottom->gameObject();
    money.SetActive(true);
    ant->_target->SetActive(true);  // standing at the start of its path: its walk is not played
    ant->_target->Transform().localPosition.x = 300;
    Finger finger(Backend());
    int taps = 0;
    const auto counted = money.GetComponent<Button>()->OnClick().Listen([&taps] { ++taps; });
    for (GameObject* start : {&money, ant->_target.get()}) {
        // Twice each way: the drag's state must be fresh for the second one.
        for (int round = 0; round < 2; ++round) {
            column->SetVerticalNormalizedPosition(1);
            const float before = column->ContentPosition().y;
            const Vec2 from = centerOf(*start);
            finger.Drag(from, from + Vec2{0, 400}, 8);
            EXPECT_GT(column->ContentPosition().y, before + 200) << start->Name() << ", drag " << round + 1;
            for (int frame = 0; frame < 90; ++frame) Backend().RunFrame();  // the column settles
        }
    }
    EXPECT_EQ(taps, 0) << "a drag pressed the button";
    finger.Tap(centerOf(money));
    EXPECT_EQ(taps, 1) << "a tap no longer presses the button";
}

}  // namespace
}  // namespace engine::test
