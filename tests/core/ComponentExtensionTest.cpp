/*
 * Checks calls that a component puts off: they run once, in a later frame, after a wait counted in
 * game time. A waiting call belongs to its component and is lost if that component is disabled,
 * deactivated or destroyed first, even when it is switched on again before the wait ends.
 */
#include <gtest/gtest.h>

#include "core/ComponentExtension.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

namespace {

struct Host : engine::Component {};

// Steps advance a sixtieth of a second, so frame counts below stand for exact waits.
class Deferred : public tw::test::WorldFixture {
protected:
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int runs = 0;
};

TEST_F(Deferred, ZeroSecondsRunsInALaterFrame) {
    ComponentExtension::Invoke(
        *host, [this] { ++runs; }, 0);
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
    StepFrames(3);
    EXPECT_EQ(runs, 1) << "runs once";
}

TEST_F(Deferred, WaitsInGameTime) {
    ComponentExtension::Invoke(
        *host, [this] { ++runs; }, 1.0f);
    engine::Time::SetTimeScale(0);
    // Two seconds of frames at scale 0 add nothing to the wait; afterwards it still takes the full
    // 60 frames, 59 and then one more.
    StepFrames(120);
    EXPECT_EQ(runs, 0);
    engine::Time::SetTimeScale(1);
    StepFrames(59);
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(Deferred, DroppedWhenTheComponentGoesAwayFirst) {
    ComponentExtension::Invoke(
        *host, [this] { ++runs; }, 0.5f);
    host->SetEnabled(false);
    StepFrames(60);
    EXPECT_EQ(runs, 0);

    host->SetEnabled(true);
    ComponentExtension::Invoke(
        *host, [this] { ++runs; }, 0.5f);
    // Off and on again within one frame, with no step between, is enough to drop the call.
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    StepFrames(60);
    EXPECT_EQ(runs, 0);

    ComponentExtension::Invoke(
        *host, [this] { ++runs; }, 0.5f);
    engine::World::Destroy(&host->gameObject());
    StepFrames(60);
    EXPECT_EQ(runs, 0);
}

TEST_F(Deferred, SwitchedOffAndOnAgainWhileWaitingStillDropsTheCall) {
    ComponentExtension::Invoke(
        *host, [this] { ++runs; }, 0.5f);
    StepFrames(10);
    host->SetEnabled(false);
    StepFrames(5);
    host->SetEnabled(true);
    StepFrames(60);
    EXPECT_EQ(runs, 0);

    // The next-frame form follows the same rule as the timed one.
    ComponentExtension::InvokeAtNextFrame(*host, [this] { ++runs; });
    host->SetEnabled(false);
    host->SetEnabled(true);
    Step();
    EXPECT_EQ(runs, 0);

    // Switched off before the call was made counts for nothing.
    ComponentExtension::Invoke(
        *host, [this] { ++runs; }, 0.4f);
    StepFrames(24);
    EXPECT_EQ(runs, 1) << "a 0.4 s wait ends in frame 24";
}

}  // namespace
