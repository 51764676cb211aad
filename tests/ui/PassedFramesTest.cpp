#include <gtest/gtest.h>

#include "core/GDAnts.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/WorldFixture.h"
#include "ui/DontRotated.h"
#include "windows/Tutorial.h"

namespace {

using engine::GameObject;

// What acted in the last computed frame shows the same after the frames a fast-forward passes over as
// after the same frames computed one by one.
class PassedFramesTest : public tw::test::WorldFixture, public ::testing::WithParamInterface<int> {
protected:
    // Every one of the frames is passed.
    static void Pass(long long frames) {
        ASSERT_EQ(engine::World::Get().PassIdleFrames(engine::HeadlessBackend::FrameStep(), frames), frames);
    }
    static void Over(int frames, bool passed) {
        if (passed) {
            Pass(frames);
        } else {
            StepFrames(frames);
        }
    }
};

TEST_P(PassedFramesTest, AnUprightLabelStaysUprightUnderAParentTurnedBeforeThePass) {
    auto* parent = GameObject::Create("Wheel");
    auto* child = GameObject::Create("Label", parent);
    child->AddComponent<DontRotated>()->_angle = 15;
    Step();
    parent->Transform().localRotation = 70;
    Pass(GetParam());
    EXPECT_FLOAT_EQ(child->Transform().WorldRotation(), 15);
}

// The hand changes only in a fixed step: six frames of 1/60 s end on one, so the next frame has none.
TEST_P(PassedFramesTest, TheTutorialHandFollowsTheFirstTapInTheSameFixedStepPassedOrComputed) {
    const auto handAfterTheTap = [](int frames, bool passed) {
        engine::World::Get().Reset();
        GDAnts::SetData(GDContainer{});
        auto* tutorial = GameObject::Create("Tutorial")->AddComponent<Tutorial>();
        tutorial->_handOnClaws = GameObject::Create("HandClaws");
        StepFrames(6);
        EXPECT_EQ(tutorial->ShownHand(), TutorialHand::Stage);
        // The tap counted: nothing is shown until a box rides up for the drag lesson.
        GDAnts::Data().TutorialCounterTapOnStage = 1;
        Over(frames, passed);
        return tutorial->ShownHand();
    };
    const TutorialHand computed = handAfterTheTap(GetParam(), false);
    EXPECT_EQ(handAfterTheTap(GetParam(), true), computed);
    EXPECT_EQ(computed, GetParam() == 1 ? TutorialHand::Stage : TutorialHand::None);
}

INSTANTIATE_TEST_SUITE_P(Frames, PassedFramesTest, ::testing::Values(1, 2, 90));

}  // namespace
