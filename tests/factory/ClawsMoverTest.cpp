#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/anim/AnimationClip.h"
#include "factory/Box.h"
#include "factory/ClawsMover.h"
#include "factory/FactoryFixture.h"

namespace tw::test {
namespace {

class ClawsMoverTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        BuildFactory();
        claws = Find<ClawsMover>();
    }

    // A bare box 50 units high whose slide takes 0.5 s: half height with margin 25.5, and the lift at
    // 50 units per second moves 25 while it slides, all exact in floats.
    Box& MakeBox(const std::string& name, float worldY) {
        auto* object = engine::GameObject::Create(name, canvas);
        object->Transform().sizeDelta = {50, 50};
        auto* box = object->AddComponent<Box>();
        box->_shiftRight = std::make_shared<engine::AnimationClip>("slide", 0.5f);
        box->_boxRect = object;
        object->Transform().SetPosition({970, worldY, 0});
        return *box;
    }

    ClawsMover* claws = nullptr;
};

struct RoomCase {
    float y;  // world y of the box that wants to slide; the lifted box stands at 1000
    bool allowed;
};

TEST_F(ClawsMoverTest, RoomCheckCountsTouchingAtTheEdgeAsMeeting) {
    Box& lifted = MakeBox("Lifted", 0);
    claws->MoveUpBox(lifted, 0);
    lifted.transform().SetPosition({970, 1000, 0});
    // Moved by hand, not by the lift: its next update takes the new height, in a frame that stands still.
    engine::Time::SetTimeScale(0);
    Step();
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(claws->IsMovingBox());
    ASSERT_FLOAT_EQ(claws->Speed(), 50);
    for (const RoomCase c : {RoomCase{1076, false}, RoomCase{1076.5f, true}, RoomCase{1075, false},
                             RoomCase{974, false}, RoomCase{973.5f, true}, RoomCase{1025, false}}) {
        SCOPED_TRACE(c.y);
        Box& candidate = MakeBox("Candidate", c.y);
        EXPECT_EQ(claws->IsAllowShiftRight(candidate), c.allowed);
        candidate.gameObject().SetActive(false);
    }
}

// The room checks of one frame share their reading of the lifted heights, so a box lifted earlier in the
// same frame must still be seen where it now stands: a check made before the lift moves agrees with the
// heights at the start of the frame, one made after it with the heights at its end.
TEST_F(ClawsMoverTest, RoomChecksWithinAFrameSeeTheLiftWhereItStandsAtThatMoment) {
    Box& candidate = MakeBox("Candidate", 1000);
    Box& lifted = MakeBox("Lifted", 850);
    std::vector<bool> before, after;
    const auto probe = [&](std::vector<bool>& seen) -> engine::Routine {
        for (;;) {
            seen.push_back(claws->IsAllowShiftRight(candidate));
            co_await engine::NextFrame();
        }
    };
    auto* host = engine::GameObject::Create("Probe", canvas)->AddComponent<engine::Component>();
    host->StartRoutine(probe(before));  // resumed ahead of the lift's routine
    claws->MoveUpBox(lifted, 0);
    host->StartRoutine(probe(after));  // resumed behind it
    std::vector<bool> fresh{claws->IsAllowShiftRight(candidate)};
    // 50 units a second: from 850 the lifted box meets the candidate's slide and passes it.
    for (int frame = 0; frame < 240 && claws->IsMovingBox(); ++frame) {
        Step();
        fresh.push_back(claws->IsAllowShiftRight(candidate));
    }
    ASSERT_GT(fresh.size(), 3u);
    EXPECT_NE(std::count(fresh.begin(), fresh.end(), false), 0);  // the lifted box came into the way
    EXPECT_NE(std::count(fresh.begin(), fresh.end(), true), 0);
    for (std::size_t frame = 1; frame < before.size() && frame < fresh.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(before[frame], fresh[frame - 1]);
        EXPECT_EQ(after[frame], fresh[frame]);
    }
}

TEST_F(ClawsMoverTest, AnEmptyLiftHasRoomAndABoxHandedOverTwiceIsLiftedOnce) {
    EXPECT_TRUE(claws->IsAllowShiftRight(MakeBox("Candidate", 1000)));
    Box& lifted = MakeBox("Lifted", 1300);
    claws->MoveUpBox(lifted, 0);
    claws->MoveUpBox(lifted, 0);
    // 100 units to the top at 50 per second: the box arrives after 2 s and is stored once.
    const int frames = FramesUntil([&] { return !claws->IsMovingBox(); });
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_FALSE(lifted.gameObject().ActiveSelf());
}

struct DragCase {
    float force;
    float boost;  // right after the drag
};

TEST_F(ClawsMoverTest, DragBoostRisesWithTheForceAndFadesBackToOneInTwoAndAHalfSeconds) {
    for (const DragCase c : {DragCase{0.2f, 1}, DragCase{0.5f, 3}, DragCase{1, 5}}) {
        SCOPED_TRACE(c.force);
        ASSERT_FLOAT_EQ(claws->XSpeed(), 1);
        claws->AddForce01(c.force);
        EXPECT_FLOAT_EQ(claws->XSpeed(), c.boost);
        EXPECT_FLOAT_EQ(claws->Speed(), 50 * c.boost);
        if (c.boost == 1) continue;
        StepFrames(75, kFrame);
        EXPECT_NEAR(claws->XSpeed(), (c.boost + 1) / 2, 0.01);  // linear: halfway at 1.25 s
        StepFrames(73, kFrame);
        EXPECT_GT(claws->XSpeed(), 1);
        StepFrames(3, kFrame);
        EXPECT_FLOAT_EQ(claws->XSpeed(), 1);
    }
}

TEST_F(ClawsMoverTest, AWeakerDragNeverLowersARunningBoost) {
    claws->AddForce01(1);
    StepFrames(30, kFrame);
    const float boosted = claws->XSpeed();
    claws->AddForce01(0.5f);  // 5 x 0.5 = 2.5 is below the running boost
    EXPECT_FLOAT_EQ(claws->XSpeed(), boosted);
}

}  // namespace
}  // namespace tw::test
