#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SessionTap.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Time;

struct Host : engine::Component {};

struct Updating : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// The clock as a routine sees it when it resumes.
using Moment = std::tuple<long long, double, double, long long>;
Moment now() {
    return {Time::FrameCount(), Time::TimeSinceStart(), Time::RealtimeSinceStart(), Time::FixedStepCount()};
}

// Waits of every timed kind, long and short, some of them chained, one that changes the time scale.
Routine timedChain(std::vector<Moment>& log) {
    co_await engine::WaitForSeconds(0.4f);
    log.push_back(now());
    co_await engine::WaitForSeconds(7.25);
    log.push_back(now());
    Time::SetTimeScale(0.5);
    co_await engine::WaitForSeconds(3);
    log.push_back(now());
    co_await engine::WaitForSecondsRealtime(11.3f);
    log.push_back(now());
    Time::SetTimeScale(0);
    co_await engine::WaitForSecondsRealtime(2.0);
    log.push_back(now());
    Time::SetTimeScale(1);
    for (int i = 0; i < 20; ++i) {
        co_await engine::WaitForSeconds(1.0f / 60);
        log.push_back(now());
    }
}

Routine everyHalfMinute(std::vector<Moment>& log) {
    for (;;) {
        co_await engine::WaitForSeconds(30.0f);
        log.push_back(now());
    }
}

class FastForward : public tw::test::WorldFixture {
protected:
    // The same world run for `seconds`, once frame by frame and once passing the idle frames.
    std::pair<std::vector<Moment>, std::vector<Moment>> bothWays(double seconds) {
        std::vector<Moment> stepped, passed;
        for (bool fast : {false, true}) {
            engine::World::Get().Reset();
            auto& log = fast ? passed : stepped;
            auto* host = GameObject::Create("host")->AddComponent<Host>();
            host->StartRoutine(timedChain(log));
            host->StartRoutine(everyHalfMinute(log));
            if (fast) {
                RunFor(seconds);
            } else {
                StepFrames(static_cast<int>(seconds * 60));
            }
            log.push_back(now());
        }
        return {stepped, passed};
    }
};

TEST_F(FastForward, TimedWaitsEndInTheFrameTheyEndInWhenEveryFrameIsComputed) {
    const auto [stepped, passed] = bothWays(600);
    EXPECT_EQ(passed, stepped);
    EXPECT_EQ(stepped.size(), 5u + 20u + 19u + 1u) << "the chain's waits and the half minutes of its game time";
}

TEST_F(FastForward, NothingIsPassedWhileAnythingMayAct) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<Moment> log;
    host->StartRoutine(everyHalfMinute(log));
    Step();
    auto& world = engine::World::Get();

    auto* updating = GameObject::Create("updating")->AddComponent<Updating>();
    Step();
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "a component updates every frame";
    EXPECT_EQ(world.IdleBlocker(), "component (anonymous namespace)::Updating (Update)");
    updating->gameObject().SetActive(false);
    Step();
    EXPECT_GT(world.PassIdleFrames(1.0 / 60, 100), 0) << "switched off, it holds nothing up";
    EXPECT_EQ(world.IdleBlocker(), "");

    engine::Input::InjectPointerDown({10, 10});
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "input waits for its frame";
    EXPECT_EQ(world.IdleBlocker(), "input");
    Step();

    host->StartRoutine("never", []() -> Routine { co_await engine::WaitUntil([] { return false; }); }());
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "a predicate is asked every frame";
    EXPECT_EQ(world.IdleBlocker(), "routine 'never' (predicate)");
    host->StartRoutine("nextFrame", []() -> Routine { co_await engine::NextFrame(); }());
    EXPECT_EQ(world.RoutinesHoldingFrames(),
              (std::vector<std::string>{"routine 'never' (predicate)", "routine 'nextFrame' (next frame)"}))
        << "the half-minute wait holds nothing up";
}

// What a routine waiting on named state has seen.
struct Watcher {
    engine::Watched state;
    bool open = false;
    int asked = 0;
    long long resumedIn = -1;
};

Routine waitForOpen(Watcher& w) {
    co_await engine::NextFrameWhen(
        [&w] {
            ++w.asked;
            return w.open;
        },
        w.state);
    w.resumedIn = Time::FrameCount();
}

Routine waitUntilOff(Host& host, bool& resumed) {
    co_await engine::NextFrameWhen([&host] { return !host.Enabled(); }, host.EnabledState());
    resumed = true;
}

// A predicate that names its state is asked in the frame after the wait begins, then only after a
// change of that state; while it waits unchanged, the frames may be passed.
TEST_F(FastForward, APredicateOfNamedStateIsAskedOnlyAfterAChange) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    StepFrames(2);
    Watcher w;
    host->StartRoutine(waitForOpen(w));
    auto& world = engine::World::Get();
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "it has not been asked yet";
    Step();
    EXPECT_EQ(w.asked, 1);
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100) << "nothing it watches has changed";
    StepFrames(3);
    EXPECT_EQ(w.asked, 1);

    w.state.Changed();  // changed, but still closed: asked once more, and not resumed
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0);
    Step();
    EXPECT_EQ(w.asked, 2);
    EXPECT_EQ(w.resumedIn, -1);

    w.open = true;
    w.state.Changed();
    Step();
    EXPECT_EQ(w.asked, 3);
    EXPECT_EQ(w.resumedIn, Time::FrameCount());
}

// Switching a component on or off is state a predicate may watch.
TEST_F(FastForward, SwitchingAComponentIsAChangeOfItsEnabledState) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    StepFrames(2);
    bool resumed = false;
    host->StartRoutine(waitUntilOff(*host, resumed));
    Step();
    EXPECT_GT(engine::World::Get().PassIdleFrames(1.0 / 60, 10), 0);
    host->SetEnabled(false);
    Step();
    EXPECT_TRUE(resumed);
}

// Updates every frame, adding up the game time, and can compute up to `reach` frames at once.
struct Accumulating : engine::Component {
    long long reach = 0;
    long long updates = 0;
    double total = 0;
    std::vector<long long> passes;
    void Update() override {
        ++updates;
        total += Time::DeltaTime();
    }
    long long FramesToPass() const override { return reach; }
    void PassFrames(long long frames) override {
        passes.push_back(frames);
        updates += frames;
        for (long long i = 0; i < frames; ++i) total += Time::DeltaTime();
    }
};

// A component that can compute its frames lets them pass, as far as the nearest of its reach and the
// routines' waits; the world ends up where stepping every frame leaves it.
TEST_F(FastForward, AnUpdatingComponentThatComputesItsFramesLetsThemPass) {
    std::vector<std::tuple<long long, double, Moment>> results;
    for (bool fast : {false, true}) {
        engine::World::Get().Reset();
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        auto* counter = GameObject::Create("counter")->AddComponent<Accumulating>();
        counter->reach = 45;
        std::vector<Moment> log;
        host->StartRoutine(everyHalfMinute(log));
        if (fast) {
            RunFor(120);
            EXPECT_FALSE(counter->passes.empty());
            for (long long frames : counter->passes) EXPECT_LE(frames, 45);
        } else {
            StepFrames(120 * 60);
        }
        results.emplace_back(counter->updates, counter->total, now());
    }
    EXPECT_EQ(results[0], results[1]);

    auto* other = GameObject::Create("other")->AddComponent<Accumulating>();
    Step();
    EXPECT_EQ(engine::World::Get().PassIdleFrames(1.0 / 60, 100), 0) << "one updating component that cannot pass";
    other->SetEnabled(false);
    Step();
    EXPECT_GT(engine::World::Get().PassIdleFrames(1.0 / 60, 100), 0);
}

// Asked how far it can compute, a component sees the step of the frames to come, not of the last one.
struct StepReader : engine::Component {
    mutable std::vector<double> seen;
    void Update() override {}
    long long FramesToPass() const override {
        seen.push_back(Time::DeltaTime());
        return kEveryFrame;
    }
};

TEST_F(FastForward, AComponentIsAskedWithTheStepOfTheComingFrames) {
    auto* reader = GameObject::Create("reader")->AddComponent<StepReader>();
    StepFrames(2, 1.0 / 30);
    Time::SetTimeScale(0.5);
    const long long frame = Time::FrameCount();
    EXPECT_EQ(engine::World::Get().PassIdleFrames(1.0 / 60, 10), 10);
    ASSERT_FALSE(reader->seen.empty());
    EXPECT_DOUBLE_EQ(reader->seen.back(), 0.5 / 60);
    EXPECT_EQ(Time::FrameCount(), frame + 10);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.5 / 60) << "the clock shows the last passed frame";
}

TEST_F(FastForward, StopsShortOfTheFrameInWhichAWaitEnds) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    EXPECT_EQ(engine::World::Get().PassIdleFrames(1.0 / 60, 100), 0) << "a new component starts in the next frame";
    StepFrames(2);  // until a fixed step has found that it has no FixedUpdate
    std::vector<Moment> log;
    host->StartRoutine(everyHalfMinute(log));
    const long long start = Time::FrameCount(), fixedStart = Time::FixedStepCount();
    EXPECT_EQ(engine::World::Get().PassIdleFrames(1.0 / 60, 1'000'000), 30 * 60 - 1);
    EXPECT_TRUE(log.empty());
    Step();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(std::get<0>(log[0]) - start, 30 * 60);
    EXPECT_EQ(std::get<3>(log[0]) - fixedStart, 30 * 50) << "fixed steps are counted through the passed frames";
}

// What a recording sees of the frames: their numbers and steps.
struct StepTap : engine::SessionTap {
    std::vector<std::pair<long long, double>> steps;
    void FrameStep(long long frame, double unscaledDelta) override { steps.emplace_back(frame, unscaledDelta); }
};

TEST_F(FastForward, ARecordingKeepsTheStepOfEveryPassedFrame) {
    StepTap tap;
    engine::SessionTap::Install(&tap);
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    StepFrames(2);
    std::vector<Moment> log;
    host->StartRoutine(everyHalfMinute(log));
    RunFor(65);
    engine::SessionTap::Install(nullptr);

    ASSERT_EQ(log.size(), 2u) << "the run passed frames and computed the ones with a wait ending";
    ASSERT_EQ(tap.steps.size(), static_cast<std::size_t>(Time::FrameCount()));
    for (std::size_t i = 0; i < tap.steps.size(); ++i) {
        EXPECT_EQ(tap.steps[i].first, static_cast<long long>(i) + 1);
        EXPECT_DOUBLE_EQ(tap.steps[i].second, 1.0 / 60);
    }
}

}  // namespace
