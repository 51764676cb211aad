/*
 * Boots the whole game and checks the column of stages through what a player would notice: locks
 * and labels, number of ants, rhythm of throws, display order and taps. Saved state that the boot
 * must pick up is written first, then the game is booted, then frames are stepped and the live
 * stages are read. The tests of switched-off stages first let the opening seconds pass, in which
 * every stage stays on, and then scroll the stage out of view. From there on a throw can be seen
 * only as a rise in the current box's count.
 */
#include <gtest/gtest.h>

#include "StageGame.h"
#include "balance/Balance.h"
#include "engine/ui/ScrollRect.h"
#include "support/PointerDriver.h"

namespace {

class StageTest : public tw::test::StageGame {
protected:
    static const std::string& Label(int stage) { return StageAt(stage)._nameOfSubject->GetText(); }
};

TEST_F(StageTest, NewPlayerHasStageZeroOpenWithOneAntAndTheOthersShowTheirOpeningLevel) {
    BootIntoGame();
    EXPECT_TRUE(StageAt(0).IsUnlocked());
    EXPECT_EQ(StageAt(0).Ants().size(), 1u);
    EXPECT_EQ(Label(0), "Leaves");
    EXPECT_EQ(StageAt(0)._numberStage->GetText(), "Stage 1:");
    // The level shown is five times the stage's index plus one: 5 + 1 = 6, 10 + 1 = 11 and 145 + 1
    // = 146.
    for (const auto& [stage, label] :
         {std::pair{1, "Level 6 to unlock"}, {2, "Level 11 to unlock"}, {29, "Level 146 to unlock"}}) {
        EXPECT_FALSE(StageAt(stage).IsUnlocked());
        EXPECT_EQ(Label(stage), label);
        EXPECT_TRUE(StageAt(stage)._lockIcon->ActiveSelf());
        EXPECT_TRUE(StageAt(stage).Ants().empty());
    }
}

TEST_F(StageTest, OpeningTheNextStageUnlocksItAtOnceWithOneAntAndItsBoxes) {
    BootIntoGame();
    for (int stage = 1; stage <= 3; ++stage) {
        // The level set here counts from zero, one below the number on the lock label: stage 1 is
        // opened at 5 and its label says 6.
        Info().SetCurrentGameLevel(5 * stage);
        Info().OpenNextStage();
        EXPECT_TRUE(StageAt(stage).IsUnlocked()) << stage;
        EXPECT_FALSE(StageAt(stage)._lockIcon->ActiveSelf());
        EXPECT_EQ(StageAt(stage).Ants().size(), 1u);
        EXPECT_EQ(StageAt(stage).GetBoxManager()->Boxes().size(), static_cast<std::size_t>(BoxManager::kPoolSize));
        // One call opens one stage, so the stage after it must still be locked.
        EXPECT_FALSE(StageAt(stage + 1).IsUnlocked());
    }
    RunFor(10);
    EXPECT_EQ(StageAt(3).GetBoxManager()->Boxes().front()->CountSubjects(), 1);  // its ant filled the first box
}

TEST_F(StageTest, LevelChangesAddAntsAndAPrestigeResetStartsOverWithOne) {
    struct Case {
        int from, to;
        std::size_t ants;
    };
    BootIntoGame();
    // The cases form a chain on one running game: each starts at the level where the one before
    // ended, which the ASSERT confirms. Levels 1 and 5 each bring an ant, 2 and 4 bring none, and
    // the fall from 30 to 0 must take 14 of the 15 ants away.
    for (const Case c : {Case{0, 1, 2}, Case{1, 2, 2}, Case{2, 4, 2}, Case{4, 5, 3}, Case{5, 30, 15}, Case{30, 0, 1}}) {
        ASSERT_EQ(StageAt(0).CurrentLevel(), c.from);
        Info().SetLevel(0, c.to);
        EXPECT_EQ(StageAt(0).Ants().size(), c.ants) << c.from << " -> " << c.to;
        Step();
    }
}

TEST_F(StageTest, SwitchedOffStageThrowsOncePerShareOfARoundTrip) {
    struct Case {
        int level;
        float xSpeed;
    };
    for (const Case c : {Case{0, 1.0f}, Case{7, 1.0f}, Case{7, 2.4f}}) {
        // The loop boots the game anew for each case, so the levels saved by the previous one have
        // to go first.
        GDAnts::SetData(GDContainer{});
        PrepareStage(0, c.level);
        BootIntoGame();
        Speed().setSpeedX(c.xSpeed);
        Stage& stage = StageAt(0);
        const auto ants = static_cast<double>(stage.Ants().size());
        // The way time covers one direction, so it is divided by the speed, doubled for the round
        // trip and shared among the ants. A round trip of 3 s with 15 ants would give 0.2 s.
        const double interval = GameDirector::Instance()->Balance()->GetAntWayTime(0) / c.xSpeed * 2 / ants;
        RunFor(StageManager::kSecondsAllStagesOn);
        // Position 0 is the bottom of the column, which leaves stage 0, at the top, outside the
        // visible band.
        engine::World::Get().FindObjectOfType<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
        Step();
        ASSERT_FALSE(stage.IsActiveStage());
        RunFor(10);  // the ants on their way finish their trips

        // Throws land in the current box; each one counts at once.
        std::vector<double> throws;
        const Box* box = nullptr;
        int count = 0;
        double now = 0;
        // Ends after four throws or 60 seconds of game time, so a stage that never throws fails
        // the ASSERT below instead of hanging the test.
        while (throws.size() < 4 && now < 60) {
            Step();
            now += kFrame;
            const Box* current = stage.GetBoxManager()->CurrentBox();
            const int seen = current ? current->CountSubjects() : 0;
            // Only a rise within the same box is a throw; comparing the counts of two different
            // boxes would say nothing.
            if (current == box && seen > count) throws.push_back(now);
            if (current != box && seen > 0) throws.clear();  // a new box: the wait for it broke the rhythm
            box = current;
            count = seen;
        }
        ASSERT_GE(throws.size(), 2u) << c.level;
        // Throws are noticed at the end of a frame, so a measured gap is a whole number of frames
        // and can differ from the exact interval by about one.
        EXPECT_NEAR(throws[1] - throws[0], interval, 1.5 * kFrame) << c.level << " " << c.xSpeed;
    }
}

// At the top level 15 ants share a 3 s round trip: a throw every 0.2 s, which is every 12th frame, not
// every 13th (the float sum of the share is a hair over 0.2 s).
TEST_F(StageTest, ASwitchedOffStageAtTheTopLevelThrowsEveryTwelfthFrame) {
    PrepareStage(0, 30);
    BootIntoGame();
    Stage& stage = StageAt(0);
    ASSERT_EQ(stage.Ants().size(), 15u);
    RunFor(StageManager::kSecondsAllStagesOn);
    engine::World::Get().FindObjectOfType<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    Step();
    ASSERT_FALSE(stage.IsActiveStage());
    RunFor(10);

    // Gaps are counted in whole frames rather than seconds, because the test has to tell 12 from
    // 13 and a time tolerance would blur them.
    std::vector<int> gaps;
    const Box* box = nullptr;
    int count = 0, frame = 0, lastThrow = -1;
    while (gaps.size() < 4 && frame < 600) {
        Step();
        ++frame;
        const Box* current = stage.GetBoxManager()->CurrentBox();
        const int seen = current ? current->CountSubjects() : 0;
        if (current == box && seen > count) {
            // A lastThrow of -1 means there is no earlier throw in this box to measure from.
            // Throws in frames 30 and 42 add a gap of 12.
            if (lastThrow >= 0) gaps.push_back(frame - lastThrow);
            lastThrow = frame;
        }
        if (current != box) lastThrow = -1;  // a new box: the wait for it broke the rhythm
        box = current;
        count = seen;
    }
    ASSERT_EQ(gaps.size(), 4u);
    for (const int gap : gaps) EXPECT_EQ(gap, 12);
}

TEST_F(StageTest, StagesStayOnForTheFirstSecondsThenOnlyTheVisibleBandIsOn) {
    BootIntoGame();
    engine::World::Get().FindObjectOfType<engine::ScrollRect>()->SetVerticalNormalizedPosition(1);
    Step();
    // Stage 29 is far below the view at this point and is on only because the opening seconds are
    // not over.
    EXPECT_TRUE(StageAt(29).IsActiveStage());
    RunFor(StageManager::kSecondsAllStagesOn);
    EXPECT_TRUE(StageAt(0).IsActiveStage());
    EXPECT_TRUE(StageAt(4).IsActiveStage());
    EXPECT_FALSE(StageAt(6).IsActiveStage());
    EXPECT_FALSE(StageAt(29).IsActiveStage());
    EXPECT_FALSE(StageAt(29).Enabled());
    engine::World::Get().FindObjectOfType<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    Step();
    // After those seconds a single step is enough for the scroll position to switch stages both
    // off and on.
    EXPECT_FALSE(StageAt(0).IsActiveStage());
    EXPECT_TRUE(StageAt(29).IsActiveStage());
}

TEST_F(StageTest, ColumnFollowsTheSavedDisplayOrder) {
    Info().SetOrderNumberOfStage(0, 2);
    Info().SetOrderNumberOfStage(2, 0);
    BootIntoGame();
    // Pairs of display position and data index. Swapping 0 and 2 is its own inverse, so the table
    // reads the same in both directions; 1 and 3 show that the other stages stay where they were.
    const std::pair<int, int> expected[] = {{0, 2}, {1, 1}, {2, 0}, {3, 3}};
    for (const auto& [display, data] : expected) {
        EXPECT_EQ(StageAt(display).StageBox().NumberOfStage, display);
        EXPECT_EQ(StageAt(display).StageBox().EthalonNumberOfStage, data);
        // Each position lies 260 units below the one above it, so display 3 is expected at -780
        // from the top stage.
        EXPECT_FLOAT_EQ(StageAt(display).transform().localPosition.y - StageAt(0).transform().localPosition.y,
                        -260.0f * static_cast<float>(display));
    }
    // The top row now carries the name of data stage 2, not the "Leaves" of an unchanged order.
    EXPECT_EQ(Label(0), "Seeds");
}

// A tap on a stage hurries that stage's ants (and counts toward the tutorial on the top stage); it neither
// upgrades the stage nor touches the stage beside it.
TEST_F(StageTest, TapOnAStageHurriesItsAntsOnly) {
    PrepareStage(1, 4);
    BootIntoGame();
    const auto levels = Info().GetStageLevels();
    const auto centre = [](int stage) { return StageAt(stage).StageRect()->Transform().Position().xy(); };
    // One entry per ant, so comparing the whole vector checks the number of ants along with their
    // speeds.
    const auto speeds = [](int stage) {
        std::vector<float> out;
        for (const auto& ant : StageAt(stage).Ants()) out.push_back(ant->SpeedX());
        return out;
    };
    tw::test::PointerDriver::Tap(centre(1));
    EXPECT_EQ(speeds(1), std::vector<float>(StageAt(1).Ants().size(), 2.0f));
    EXPECT_EQ(speeds(0), std::vector<float>{1.0f});
    // The tap on stage 1 must leave the tutorial counter alone; only the later tap on stage 0
    // raises it.
    EXPECT_EQ(GDAnts::Data().TutorialCounterTapOnStage, 0);
    tw::test::PointerDriver::Tap(centre(0));
    EXPECT_EQ(speeds(0), std::vector<float>{2.0f});
    EXPECT_EQ(GDAnts::Data().TutorialCounterTapOnStage, 1);
    EXPECT_EQ(Info().GetStageLevels(), levels);
}

}  // namespace
