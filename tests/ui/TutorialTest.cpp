/*
 * Checks which hand the tutorial points with, when the tap and drag lesson is repeated, and
 * whether the tutorial appears in a booted game. The first two concerns are tested without a
 * scene: ChooseHand maps a plain TutorialState to a hand, and ResetLesson works on a GDContainer.
 * The game tests then confirm that the saved counters drive the hands on the stages and that a
 * player far enough along has no tutorial at all.
 */
#include "windows/Tutorial.h"

#include <gtest/gtest.h>

#include "core/GDContainer.h"
#include "engine/World.h"
#include "ui/UpgradeGame.h"

namespace {

// A player who tapped the stage and dragged the claws once, with nothing affordable and no box moving.
TutorialState afterFirstLesson() {
    // The prices differ on purpose: 40 buys only the stage upgrade and 60 covers either one. Money
    // stays at its default, so a case has to add some before an upgrade hand can appear.
    TutorialState s;
    s.tapsOnStage = 1;
    s.slides = 1;
    s.stage0Price = 40;
    s.factoryPrice = 50;
    s.gameLevelNeed = 100;
    s.truckCapacity = 3;
    return s;
}

TEST(TutorialHandChoice, OneHandForEachStateOfTheFirstMoves) {
    // A case changes a fresh copy of the state after the first lesson, so it names only what
    // differs from that state.
    struct Case {
        const char* name;
        void (*change)(TutorialState&);
        TutorialHand hand;
    };
    // The rows also fix the priority. A box on the lift with no drag yet asks for the claws even
    // before the first tap. With money 60 the stage (price 40) wins over the factory (price 50)
    // until stage 0 has level 1. The truck hand needs five boxes, a loading truck, a capacity
    // above 2 and fewer than three taps, so changing one of these in a row gives None.
    const Case cases[] = {
        {"a new game", [](TutorialState& s) { s = TutorialState{}; }, TutorialHand::Stage},
        {"no tap yet, a box on the lift, no drag",
         [](TutorialState& s) { s.tapsOnStage = 0, s.slides = 0, s.boxOnLift = true; }, TutorialHand::Claws},
        {"no tap yet, a box on the lift, dragged before",
         [](TutorialState& s) { s.tapsOnStage = 0, s.boxOnLift = true; }, TutorialHand::Stage},
        {"tapped, a box on the lift, no drag", [](TutorialState& s) { s.slides = 0, s.boxOnLift = true; },
         TutorialHand::Claws},
        {"tapped, no box and no drag", [](TutorialState& s) { s.slides = 0; }, TutorialHand::None},
        {"both done, nothing affordable", [](TutorialState&) {}, TutorialHand::None},
        {"stage upgrade affordable at level 0", [](TutorialState& s) { s.money = 40; }, TutorialHand::UpgradeStage},
        {"stage upgrade affordable but bought", [](TutorialState& s) { s.money = 40, s.stage0Level = 1; },
         TutorialHand::None},
        {"both upgrades affordable: the stage first", [](TutorialState& s) { s.money = 60; },
         TutorialHand::UpgradeStage},
        {"factory upgrade affordable at level 0", [](TutorialState& s) { s.money = 60, s.stage0Level = 1; },
         TutorialHand::UpgradeFactory},
        {"level-up earned", [](TutorialState& s) { s.allMoney = 100, s.stage0Level = 1, s.factoryLevel = 1; },
         TutorialHand::UpgradeLevel},
        {"level-up earned but taken", [](TutorialState& s) { s.allMoney = 100, s.gameLevel = 1; }, TutorialHand::None},
        {"a full dock and a loading truck", [](TutorialState& s) { s.boxesInDock = 5, s.truckLoading = true; },
         TutorialHand::Auto},
        {"four boxes only", [](TutorialState& s) { s.boxesInDock = 4, s.truckLoading = true; }, TutorialHand::None},
        {"small trucks", [](TutorialState& s) { s.boxesInDock = 5, s.truckLoading = true, s.truckCapacity = 2; },
         TutorialHand::None},
        {"no truck loading", [](TutorialState& s) { s.boxesInDock = 5; }, TutorialHand::None},
        {"truck tapped three times",
         [](TutorialState& s) { s.boxesInDock = 5, s.truckLoading = true, s.tapsOnAuto = 3; }, TutorialHand::None},
    };
    for (const Case& c : cases) {
        TutorialState s = afterFirstLesson();
        c.change(s);
        EXPECT_EQ(Tutorial::ChooseHand(s), c.hand) << c.name;
    }
}

// A reset needs an upgraded stage 0 and a lesson already done. It clears both counters and adds
// one to the iteration count, which limits the repeats to two.
TEST(TutorialLesson, TheTapAndDragLessonComesBackTwiceAfterTheFirstUpgrade) {
    GDContainer data;
    EXPECT_FALSE(Tutorial::ResetLesson(data, 1));  // nothing done yet
    for (int time = 1; time <= 2; ++time) {
        data.TutorialCounterTapOnStage = 3;
        data.TutorialCounterSlides = 2;
        // The refused call must leave the counters alone, since the next call relies on them to
        // succeed.
        EXPECT_FALSE(Tutorial::ResetLesson(data, 0)) << "stage 0 not upgraded";
        EXPECT_TRUE(Tutorial::ResetLesson(data, 1)) << time;
        EXPECT_EQ(data.TutorialCounterTapOnStage, 0);
        EXPECT_EQ(data.TutorialCounterSlides, 0);
        EXPECT_EQ(data.TutorialCounterTapOnStageIterations, time);
    }
    data.TutorialCounterTapOnStage = 3;
    data.TutorialCounterSlides = 2;
    // Two iterations are used up, so even stage level 5 brings no third repeat and the counters
    // keep their values.
    EXPECT_FALSE(Tutorial::ResetLesson(data, 5));
    EXPECT_EQ(data.TutorialCounterTapOnStage, 3);
}

class TutorialGame : public tw::test::UpgradeGame {};

TEST_F(TutorialGame, ANewGameShowsTheStageHandAndATapMovesOn) {
    StepFrames(3);
    auto* tutorial = engine::World::Get().FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    auto* hand = StageAt(0).gameObject().Find("HandStage");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(tutorial->ShownHand(), TutorialHand::Stage);
    EXPECT_TRUE(hand->ActiveSelf());
    // Each stage has a HandStage object of its own, and only the one on stage 0 may show.
    EXPECT_FALSE(StageAt(1).gameObject().Find("HandStage")->ActiveSelf());
    // The saved counter is raised directly instead of tapping, which shows that the hand follows
    // the data within the next frames.
    GDAnts::Data().TutorialCounterTapOnStage = 1;
    StepFrames(3);
    EXPECT_FALSE(hand->ActiveSelf());
}

// Derives from GameFixture rather than UpgradeGame, whose SetUp boots the game before a test could
// change the saved data.
class MasteredTutorial : public tw::test::GameFixture {};

TEST_F(MasteredTutorial, AMasteredPlayerGetsNoTutorial) {
    auto& data = GDAnts::Data();
    // Progress has to be written before the boot, because the test is about what the scene
    // contains once it has started.
    data.TutorialCounterTapOnStage = 2;
    data.TutorialCounterSlides = 2;
    data.GameInfo.SetLevel(0, 2);
    data.GameInfo.SetCurrentFactoryLevel(2);
    data.GameInfo.SetCurrentGameLevel(2);
    BootIntoGame();
    StepFrames(3);
    EXPECT_EQ(engine::World::Get().FindObjectOfType<Tutorial>(), nullptr);
}

}  // namespace
