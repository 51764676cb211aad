// The game as a player meets it: the real scenes in the real window, played with mouse events that go
// through SDL's own queue, at the window pixels where the player sees the stage, the lift and the
// level-up button.
#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "core/QuillonTime.h"
#include "director/GameDirector.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "factory/ClawsMover.h"
#include "factory/FactoryManager.h"
#include "sdl/Finger.h"
#include "sdl/GameWindowFixture.h"
#include "stages/Ant.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/TempDataFolder.h"
#include "ui/UIWindowSystem.h"

namespace engine::test {
namespace {

class PlayThroughWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BootInWindow();
    }

    static void Frame() { Backend().RunFrame(); }
    static Vec2 CentreOf(const GameObject& object) { return object.Transform().Position().xy(); }

    Finger finger{Backend()};
};

TEST_F(PlayThroughWindowTest, ATapOnTheFirstStageHurriesItsAnts) {
    Stage* stage = director->StageManager()->GetStage(0);
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->Ants().empty());
    ASSERT_EQ(GDAnts::Data().TutorialCounterTapOnStage, 0);
    ASSERT_FLOAT_EQ(stage->Ants().front()->SpeedX(), 1.0f);
    // Low on the left, where the ground is bare: away from the upgrade button, the ants and the box.
    finger.Tap(CentreOf(stage->gameObject()) + Vec2{-200, -90});

    EXPECT_EQ(GDAnts::Data().TutorialCounterTapOnStage, 1);
    for (const auto& ant : stage->Ants()) {
        ASSERT_TRUE(ant);
        EXPECT_FLOAT_EQ(ant->SpeedX(), 2.0f);
    }
}

TEST_F(PlayThroughWindowTest, DraggingUpOverTheLiftBoostsTheClaws) {
    auto* claws = World::Get().FindObjectOfType<ClawsMover>();
    ASSERT_NE(claws, nullptr);
    ASSERT_FLOAT_EQ(claws->XSpeed(), 1);
    const Vec2 middle = CentreOf(claws->gameObject());
    finger.Drag(middle + Vec2{0, -400}, middle + Vec2{0, 400}, 8);

    EXPECT_GT(claws->XSpeed(), 1);
}

TEST_F(PlayThroughWindowTest, TheLevelUpButtonTakesTheNextLevelOnceItIsEarned) {
    FactoryManager* manager = director->FactoryManager();
    ASSERT_NE(manager, nullptr);
    GameObject* button = manager->_levelUpButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveInHierarchy());
    auto& info = GDAnts::Data().GameInfo;
    const int level = info.CurrentGameLevel();
    info.AddMoney(400);  // what the first level-up asks for
    Frame();
    ASSERT_TRUE(button->ActiveInHierarchy());

    finger.Tap(CentreOf(*button));

    EXPECT_EQ(info.CurrentGameLevel(), level + 1);
    auto* windows = director->UIWindowSystem();
    const auto& queue = windows->Queue();
    EXPECT_TRUE(windows->CurrentWindow() == WindowId::BonusLevelUp ||
                std::find(queue.begin(), queue.end(), WindowId::BonusLevelUp) != queue.end());
}

}  // namespace
}  // namespace engine::test
