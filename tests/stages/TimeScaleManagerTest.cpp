/*
 * Checks that a speed boost sets its factor, lasts three minutes of scaled game time and then
 * falls back to 1. The tests start a boost, run frames to just before and just after its expected
 * end, and read the factor and the flag on either side.
 */
#include "balance/TimeScaleManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

namespace {

class TimeScaleManagerTest : public tw::test::WorldFixture {
protected:
    // The fixture's base is constructed before this member, so the object is created in the world
    // that the base has prepared.
    TimeScaleManager& manager = *engine::GameObject::Create("TimeScale")->AddComponent<TimeScaleManager>();
    static constexpr double kFrame = 1.0 / 60;
};

struct BoostCase {
    bool rewarded;  // the rewarded boost, "x4"
    float xSpeed;
};

TEST_F(TimeScaleManagerTest, BoostHoldsItsFactorForThreeMinutesOfGameTime) {
    for (const BoostCase c : {BoostCase{false, 1.7f}, BoostCase{true, 2.4f}}) {
        Step();
        if (c.rewarded) {
            manager.SpeedUpX4();
        } else {
            manager.SpeedUpX2();
        }
        EXPECT_FLOAT_EQ(manager.XSpeed(), c.xSpeed);
        EXPECT_TRUE(manager.IsSpeedUp());
        // Stops two frames short of the end, and the three frames after it go one past, which pins
        // the end to within a few frames of 180 s.
        RunFor(180 - 2 * kFrame);
        EXPECT_FLOAT_EQ(manager.XSpeed(), c.xSpeed);
        StepFrames(3);
        EXPECT_FLOAT_EQ(manager.XSpeed(), 1.0f);
        EXPECT_FALSE(manager.IsSpeedUp());
    }
}

TEST_F(TimeScaleManagerTest, NewBoostReplacesTheRunningOneAndRestartsItsTimer) {
    Step();
    manager.SpeedUpX4();
    RunFor(100);
    manager.SpeedUpX2();
    EXPECT_FLOAT_EQ(manager.XSpeed(), 1.7f);
    // The first boost had 80 s left, so still being fast after 179 s proves that the timer started
    // again.
    RunFor(179);
    EXPECT_TRUE(manager.IsSpeedUp());
    RunFor(2);
    EXPECT_FALSE(manager.IsSpeedUp());
    EXPECT_FLOAT_EQ(manager.XSpeed(), 1.0f);
}

TEST_F(TimeScaleManagerTest, FrozenTimeScaleHoldsTheBoost) {
    Step();
    manager.SpeedUpX4();
    engine::Time::SetTimeScale(0);
    // Five minutes of frames, well over the boost's length, use up none of it while the scale is
    // zero.
    RunFor(300);
    EXPECT_FLOAT_EQ(manager.XSpeed(), 2.4f);
    engine::Time::SetTimeScale(1);
    RunFor(181);
    EXPECT_FLOAT_EQ(manager.XSpeed(), 1.0f);
}

TEST_F(TimeScaleManagerTest, AnnouncesEveryBoostWithItsLength) {
    std::vector<float> announced;
    manager.OnSpeedUpStarted += [&](float seconds) { announced.push_back(seconds); };
    Step();
    manager.SpeedUpX2();
    // Setting the speed directly changes the factor but announces nothing, so the list keeps its
    // single entry.
    manager.setSpeedX(3);
    EXPECT_EQ(announced, std::vector<float>{180.0f});
    EXPECT_FLOAT_EQ(manager.XSpeed(), 3.0f);
}

}  // namespace
