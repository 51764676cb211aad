#include <vector>

#include "content/FactoryClips.h"
#include "core/BoxInfoForFactory.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "factory/Auto.h"
#include "factory/AutoManager.h"
#include "factory/AutoTimer.h"
#include "factory/Factory.h"
#include "factory/FactoryFixture.h"
#include "factory/FactoryManager.h"

namespace tw::test {
namespace {

class TruckTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        BuildFactory();
        factory = Find<Factory>();
        truck = Find<Auto>();
        dispatch = Find<AutoManager>();
    }

    int DockSize() const { return static_cast<int>(GDAnts::Data().GameInfo.BoxInfoForFactory.size()); }
    double Money() const { return GDAnts::Data().GameInfo.AllMoney(); }

    Factory* factory = nullptr;
    Auto* truck = nullptr;
    AutoManager* dispatch = nullptr;
};

class TruckLoadingTest : public TruckTest, public ::testing::WithParamInterface<int> {};

TEST_P(TruckLoadingTest, ATruckOfEightTakesThreeBoxesThenWaitsForFiveMoreEachPaidAsItsPushStarts) {
    const int boost = GetParam();
    director->FactoryManager()->SetXBoostMoney(boost);
    for (int i = 0; i < 3; ++i) factory->AddBox(BoxInfoForFactory(0, 100.0 * (i + 1)));
    ASSERT_DOUBLE_EQ(factory->SumPriceOfBoxes(), 600);

    // The truck drives up for the drive clip's length at speed 1; each push pays in the frame it starts,
    // the first one in the frame of arrival.
    double money = Money();
    EXPECT_NEAR(FramesUntil([&] { return truck->State() == StateAuto::Loading; }), content::clips::kAutoToFactory * 60,
                1);
    EXPECT_EQ(truck->MaxBoxes(), 8);
    for (int pushed = 1; pushed <= 3; ++pushed) {
        ASSERT_GE(FramesUntil([&] { return DockSize() == 3 - pushed; }), 0);
        EXPECT_DOUBLE_EQ(Money() - money, 100.0 * pushed * boost);
        money = Money();
    }
    EXPECT_DOUBLE_EQ(factory->SumPriceOfBoxes(), 0);  // falls by the unboosted prices
    EXPECT_EQ(truck->CurNumBoxes(), 3);

    RunFor(5);
    EXPECT_EQ(truck->State(), StateAuto::Loading);
    for (int i = 0; i < 4; ++i) factory->AddBox(BoxInfoForFactory(0, 10));
    RunFor(5);
    EXPECT_EQ(truck->State(), StateAuto::Loading);
    EXPECT_EQ(truck->CurNumBoxes(), 7);

    factory->AddBox(BoxInfoForFactory(0, 10));
    ASSERT_GE(FramesUntil([&] { return truck->State() == StateAuto::GoAway; }), 0);
    EXPECT_EQ(truck->CurNumBoxes(), 8);
    EXPECT_DOUBLE_EQ(Money() - money, 50.0 * boost);
    EXPECT_FALSE(dispatch->AutoTimers().front()->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(MoneyBoost, TruckLoadingTest, ::testing::Values(1, 2));

TEST_F(TruckTest, ATruckAtAnEmptyDockPushesTheBoxThatComesInTheVeryNextFrame) {
    ASSERT_GE(FramesUntil([&] { return truck->State() == StateAuto::Loading; }), 0);
    for (const double seconds : {0.5, 7.0}) {
        RunFor(seconds);
        factory->AddBox(BoxInfoForFactory(0, 10));
        Step(kFrame);
        EXPECT_EQ(DockSize(), 0) << "after " << seconds << " s at an empty dock";
    }
    EXPECT_EQ(truck->CurNumBoxes(), 2);
}

TEST_F(TruckTest, ATapLoadsThreeTimesFasterUntilTheNextTruck) {
    ASSERT_GE(FramesUntil([&] { return truck->State() == StateAuto::Loading; }), 0);
    const float normal = factory->GetXSpeedAnimationLoadingBoxes();
    EXPECT_FLOAT_EQ(normal, 0.5f);
    factory->UpSpeedOfLoadingOfAuto();
    EXPECT_FLOAT_EQ(factory->GetXSpeedAnimationLoadingBoxes(), 3 * normal);
    for (int i = 0; i < 8; ++i) factory->AddBox(BoxInfoForFactory(0, 10));
    ASSERT_GE(FramesUntil([&] { return truck->State() == StateAuto::GoAway; }), 0);
    EXPECT_FLOAT_EQ(factory->XSpeedLoadingAuto(), 3);
    ASSERT_GE(FramesUntil([&] { return truck->State() == StateAuto::Loading; }), 0);
    EXPECT_FLOAT_EQ(factory->XSpeedLoadingAuto(), 1);
}

// A truck at a full dock: pushes a quarter clip apart (0.3 s at the loading speed of 0.5, 36 frames), the
// truck leaving once the last has run its whole clip (2.4 s); the same frames whether they are stepped or
// passed by the fast-forward between the pushes, which wait on nothing frame by frame.
TEST_F(TruckTest, PushesStartAQuarterClipApartAndTheTruckLeavesAsTheLastOneEndsFastForwardedOrNot) {
    std::vector<long long> pushes[2];  // the frame of each push and of the truck's leaving, from the load's start
    for (const bool fastForward : {false, true}) {
        SCOPED_TRACE(fastForward ? "fast-forwarded" : "stepped");
        ASSERT_GE(FramesUntil([&] { return truck->State() == StateAuto::Loading; }), 0);
        for (int i = 0; i < 8; ++i) factory->AddBox(BoxInfoForFactory(0, 10));
        auto& frames = pushes[fastForward];
        long long passed = 0;
        const long long start = engine::Time::FrameCount();
        while (truck->State() == StateAuto::Loading && engine::Time::FrameCount() - start < 2000) {
            if (fastForward) {
                passed += engine::World::Get().PassIdleFrames(kFrame, 1000);
                // A service's answer is due in real time, however fast the frames run: not the pushes'.
                if (engine::World::Get().IdleBlocker() == "http") ++passed;
            }
            const int before = DockSize();
            Step(kFrame);
            if (DockSize() < before) frames.push_back(engine::Time::FrameCount() - start);
        }
        ASSERT_EQ(frames.size(), 8u);
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 36, 1) << i;
        frames.push_back(engine::Time::FrameCount() - start);
        EXPECT_NEAR(frames[8] - frames[7], 2.4 * 60, 1) << "the truck left before its last push ended";
        if (fastForward) {
            EXPECT_GT(passed, 8 * 30) << "the pushes held the fast-forward up";  // of about 430
        }
    }
    EXPECT_EQ(pushes[0], pushes[1]);
}

struct WaitCase {
    float gameSpeed;
    double seconds;
};

TEST_F(TruckTest, ASlotWaitsEightSecondsAtNormalSpeedAndHalfAsLongAtGameSpeedTwo) {
    AutoTimer& slot = *dispatch->AutoTimers().front();
    for (const WaitCase c : {WaitCase{1, 8}, WaitCase{2, 4}}) {
        SCOPED_TRACE(c.gameSpeed);
        SetGameSpeed(c.gameSpeed);
        slot.RunTimer();
        SetGameSpeed(1);  // a later change of speed does not change a running wait
        EXPECT_FALSE(slot.IsEnabled());
        EXPECT_NEAR(FramesUntil([&] { return slot.IsEnabled(); }), c.seconds * 60, 1);
    }
}

TEST_F(TruckTest, DrivesTakeHalfAsLongAtGameSpeedTwo) {
    SetGameSpeed(2);
    EXPECT_NEAR(FramesUntil([&] { return truck->State() == StateAuto::Loading; }), content::clips::kAutoToFactory * 30,
                1);
}

}  // namespace
}  // namespace tw::test
