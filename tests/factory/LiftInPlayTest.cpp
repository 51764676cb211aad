// The lift in the real game scene, with a column longer than the screen: boxes of stages in view and out
// of view ride up together, with and without a drag boost, and every room check answers as the boxes
// stand on the lift at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/GameObject.h"
#include "factory/Box.h"
#include "factory/BoxManager.h"
#include "factory/ClawsMover.h"
#include "stages/StageGame.h"

namespace tw::test {
namespace {

constexpr int kStages = 8;  // four show at once

// The room check worked out from the lifted boxes' transforms themselves, as the lift promises it.
bool RoomByTransforms(const ClawsMover& claws, const Box& box) {
    const float c = claws._rootCanvas->Transform().LossyScale().x;
    const float g = box.BoxRect().Size().y * 0.5f * c * 1.02f;
    const float p = box.transform().Position().y - box.TimeOfShiftRight() * claws.Speed() * c;
    for (const auto& child : claws._boxLayer->Children()) {
        if (!child->ActiveSelf() || !child->GetComponent<Box>()) continue;
        const float d = child->Transform().Position().y;
        if (p - g <= d + g && d - g <= p + g) return false;
    }
    return true;
}

struct RideCase {
    const char* name;
    float dragForce;  // 0: no drag
};

class LiftInPlayTest : public StageGame, public ::testing::WithParamInterface<RideCase> {};

TEST_P(LiftInPlayTest, BoxesOfEveryStageRideUpIntoTheDockAndRoomChecksSeeTheLiftAsItStands) {
    for (int stage = 0; stage < kStages; ++stage) PrepareStage(stage, 25);
    Info().SetCurrentGameLevel(5 * kStages);
    BootIntoGame();
    ClawsMover& claws = *StageAt(0).GetBoxManager()->_claws;

    std::set<int> liftedOutOfView, arrived, refusedThenLet;
    std::map<const Box*, int> cycles;  // how often each pooled box started anew
    std::map<const Box*, int> lastCount;
    std::map<const Box*, bool> wasRefused;
    bool boostedWhileRiding = false;
    std::size_t dock = Info().BoxInfoForFactory.size();
    for (int frame = 0; frame < 180 * 60; ++frame) {
        if (GetParam().dragForce > 0 && frame % 180 == 0 && claws.IsMovingBox()) {
            claws.AddForce01(GetParam().dragForce);
            boostedWhileRiding = claws.XSpeed() > 1;
        }
        Step(kFrame);
        for (int index = 0; index < kStages; ++index) {
            const Stage& stage = StageAt(index);
            const BoxManager& manager = *stage.GetBoxManager();
            for (const auto& ref : manager.Boxes()) {
                const Box* box = ref.get();
                if (!box || !box->gameObject().ActiveSelf()) continue;
                const bool onLift = box->gameObject().Parent() == claws._boxLayer.get();
                if (onLift && !stage.IsActiveStage()) liftedOutOfView.insert(index);
                if (onLift && wasRefused[box]) refusedThenLet.insert(index);
                if (onLift) continue;
                if (lastCount[box] > 0 && box->CountSubjects() == 0) ++cycles[box];
                lastCount[box] = box->CountSubjects();
                const bool room = claws.IsAllowShiftRight(*box);
                ASSERT_EQ(room, RoomByTransforms(claws, *box)) << "stage " << index << " frame " << frame;
                if (box->CountSubjects() >= box->Capacity() && !room) wasRefused[box] = true;
            }
        }
        // Boxes that came up the lift join the dock at its end; the trucks take from its front.
        const auto& records = Info().BoxInfoForFactory;
        if (records.size() > dock) arrived.insert(records.back().StageIndex);
        dock = records.size();
    }

    EXPECT_FALSE(liftedOutOfView.empty()) << "no box of a stage out of view rode the lift";
    EXPECT_EQ(arrived.size(), static_cast<std::size_t>(kStages)) << "boxes of some stage never reached the dock";
    EXPECT_FALSE(refusedThenLet.empty()) << "no box was refused room and let on later";
    const int reused = static_cast<int>(
        std::count_if(cycles.begin(), cycles.end(), [](const auto& entry) { return entry.second >= 3; }));
    EXPECT_GT(reused, 0) << "no pooled box was used three times";
    EXPECT_EQ(boostedWhileRiding, GetParam().dragForce > 0);
}

INSTANTIATE_TEST_SUITE_P(Rides, LiftInPlayTest, ::testing::Values(RideCase{"AtRest", 0}, RideCase{"DragBoosted", 1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tw::test
