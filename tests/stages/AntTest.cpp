/*
 * Times ants' trips and measures their positions in the booted game, on the first stage. Levels
 * and ant size go into the game data before BootIntoGame builds the scene; after that the tests
 * step frame by frame until an ant changes state. StepUntil gives up after 30 s by default and
 * returns the time it counted, so a change that does not come shows up as a wrong time or a failed
 * check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StageGame.h"

namespace {

class AntTest : public tw::test::StageGame {};

// The expected time is 4 s over the game speed, halved by a tap: at 2.4 with a tap, 4 / (2.4 * 2)
// = 0.83 s.
struct TripCase {
    float xSpeed;
    bool tapped;
    double seconds;
};

TEST_F(AntTest, OneWayTakesTheWayTimeOverGameSpeedAndTap) {
    for (const TripCase c : {TripCase{1.0f, false, 4.0}, TripCase{2.4f, false, 4.0 / 2.4}, TripCase{1.0f, true, 2.0},
                             TripCase{2.4f, true, 4.0 / 4.8}}) {
        BootIntoGame();
        Speed().setSpeedX(c.xSpeed);
        Ant& ant = FirstAnt();
        StepUntil([&] { return !ant.MovingToFactory(); });  // the trip under way at boot ends first
        // Waiting for the next departure puts both the tap and the timing at the very start of a
        // trip.
        StepUntil([&] { return ant.MovingToFactory(); });
        if (c.tapped) StageAt(0).OnAntSpeedUp();
        const double toBox = StepUntil([&] { return !ant.MovingToFactory(); });
        EXPECT_NEAR(toBox, c.seconds, 1.5 * kFrame) << c.xSpeed << " " << c.tapped;
        // SpeedX carries the tap's factor alone: it stays 1 at game speed 2.4.
        EXPECT_FLOAT_EQ(ant.SpeedX(), c.tapped ? 2.0f : 1.0f);
    }
}

TEST_F(AntTest, TapLastsUntilTheAntIsBackAtTheStart) {
    BootIntoGame();
    Ant& ant = FirstAnt();
    StepUntil([&] { return ant.MovingToFactory(); });
    StageAt(0).OnAntSpeedUp();
    EXPECT_EQ(GDAnts::Data().TutorialCounterTapOnStage, 1);
    StepUntil([&] { return !ant.MovingToFactory(); });
    StepUntil([&] { return ant.IsRunning(); });  // the throw, then the walk back
    // The tap was made on the way to the box, yet the way back is still hurried: 2 s where an
    // untapped way takes 4.
    const double back = StepUntil([&] { return !ant.IsRunning(); });
    EXPECT_NEAR(back, 2.0, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(ant.SpeedX(), 1.0f);
}

TEST_F(AntTest, AntsQueueBeforeABoxThatRefusesThrows) {
    struct Case {
        float sizeAnt;
        std::size_t queued;
    };
    // An ant may leave while at most trunc(0.5 * 5) + 1 = 3 others walk to the box, so all five queue,
    // unless the queue reaches back within the departure spacing of the start.
    for (const auto [sizeAnt, queued] : {Case{1.0f, 5}, Case{1.5f, 4}}) {
        // Both cases boot in one process, so the second must not inherit the first one's progress.
        // The reset comes before the ant size and level, which it would wipe.
        GDAnts::SetData(GDContainer{});
        GDAnts::Data().SizeAnt = sizeAnt;
        PrepareStage(0, 9);  // five ants
        BootIntoGame();
        // A box that never finishes opening never takes a throw.
        StageAt(0).GetBoxManager()->CurrentBox()->gameObject().SetActive(false);
        RunFor(20);
        const auto& ants = StageAt(0).Ants();
        ASSERT_EQ(ants.size(), 5u);
        std::vector<float> waiting;
        for (const auto& ant : ants) {
            if (ant->IsWaitingForBox()) waiting.push_back(ant->Position().x);
        }
        // The queue stretches from the box towards larger x, so ascending order puts the ant at
        // the box first, as place 0.
        std::sort(waiting.begin(), waiting.end());
        ASSERT_EQ(waiting.size(), queued) << sizeAnt;
        const float end = StageAt(0)._endPosAnt->Transform().localPosition.x;
        const float step = 200.0f / 60;  // more than one frame's walk at this level
        for (std::size_t place = 0; place < waiting.size(); ++place) {
            const float spot = end + Ant::kPlaceInQueue * sizeAnt * static_cast<float>(place);
            EXPECT_LE(waiting[place], spot + 1e-3f) << sizeAnt << " place " << place;
            // An ant moves once a frame and may stop a little beyond its spot, by less than the
            // 3.33 units of step.
            EXPECT_GE(waiting[place], spot - step) << sizeAnt << " place " << place;
        }
    }
}

TEST_F(AntTest, AntsLeaveTheStartOneByOneTwiceTheWayOverTheirNumberApart) {
    PrepareStage(0, 9);
    BootIntoGame();
    Stage& stage = StageAt(0);
    const auto& ants = stage.Ants();
    const engine::Vec2 start = stage._startPosAnt->Transform().localPosition.xy();
    const float way = (start - stage._endPosAnt->Transform().localPosition.xy()).Length();
    // With five ants this is way / 2.5, two fifths of the way.
    const float spacing = way / (0.5f * static_cast<float>(ants.size()));
    const auto running = [&] {
        return std::count_if(ants.begin(), ants.end(), [](const auto& a) { return a->IsRunning(); });
    };
    StepUntil([&] { return running() > 0; });
    ASSERT_EQ(running(), 1);
    const Ant* first = nullptr;
    for (const auto& a : ants) {
        if (a->IsRunning()) first = a.get();
    }
    StepUntil([&] { return running() > 1; });
    const float gap = (first->Position() - start).Length();
    EXPECT_GE(gap, spacing);
    // Departures happen on whole frames, so the first ant may overshoot the spacing by up to one
    // frame's walk before the second one leaves.
    EXPECT_LT(gap, spacing + first->resultSpeed() * kFrame + 1e-3f);
}

}  // namespace
