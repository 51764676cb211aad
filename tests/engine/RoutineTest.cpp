#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Time;

struct Host : engine::Component {};

class Routines : public tw::test::WorldFixture {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Routine waitThenMark(double seconds, long long& frameDone) {
    co_await engine::WaitForSeconds(seconds);
    frameDone = Time::FrameCount();
}

Routine countFrames(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
    int ticks = 0;
    host->StartRoutine("count", countFrames(ticks));
    EXPECT_EQ(ticks, 1);
    StepFrames(3);
    EXPECT_EQ(ticks, 4);
}

TEST_F(Routines, ScaledWaitResumesOnTheExactFrame) {
    struct Case {
        double seconds;
        long long frames;  // at 60 frames per second
    };
    for (const Case c : {Case{4.0, 240}, Case{1.0 / 60, 1}, Case{0.0, 1}, Case{1.67, 101}}) {
        long long done = -1;
        const long long start = Time::FrameCount();
        host->StartRoutine(waitThenMark(c.seconds, done));
        StepFrames(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(done, -1) << c.seconds;
        Step();
        EXPECT_EQ(done - start, c.frames) << c.seconds;
    }
}

// Waits given in single precision, as clip lengths and balance times are: each lands on a frame
// boundary at 60 frames per second and must end in that frame, in game time and in real time alike.
TEST_F(Routines, FloatWaitsOnAFrameBoundaryEndInThatFrame) {
    struct Case {
        float seconds;
        long long frames;
    };
    for (const bool realtime : {false, true}) {
        for (const Case c : {Case{0.2f, 12}, Case{0.4f, 24}, Case{0.25f, 15}, Case{0.35f, 21}, Case{1.2f, 72},
                             Case{2.0f, 120}, Case{0.05f, 3}, Case{0.0f, 1}}) {
            long long done = -1;
            const long long start = Time::FrameCount();
            host->StartRoutine([](float seconds, bool real, long long& frameDone) -> Routine {
                if (real) {
                    co_await engine::WaitForSecondsRealtime(seconds);
                } else {
                    co_await engine::WaitForSeconds(seconds);
                }
                frameDone = Time::FrameCount();
            }(c.seconds, realtime, done));
            StepFrames(static_cast<int>(c.frames) - 1);
            EXPECT_EQ(done, -1) << c.seconds << (realtime ? " real" : " scaled");
            Step();
            EXPECT_EQ(done - start, c.frames) << c.seconds << (realtime ? " real" : " scaled");
        }
    }
}

TEST_F(Routines, FloatWaitsAfterAnHourOfFramesStillEndOnTheirFrame) {
    StepFrames(60 * 60 * 60);
    long long done = -1;
    const long long start = Time::FrameCount();
    host->StartRoutine([](long long& frameDone) -> Routine {
        co_await engine::WaitForSeconds(0.4f);
        frameDone = Time::FrameCount();
    }(done));
    StepFrames(24);
    EXPECT_EQ(done - start, 24);
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealTimeWaits) {
    long long scaledDone = -1, realDone = -1;
    host->StartRoutine(waitThenMark(1.0, scaledDone));
    host->StartRoutine([](long long& done) -> Routine {
        co_await engine::WaitForSecondsRealtime(1.0);
        done = Time::FrameCount();
    }(realDone));
    Time::SetTimeScale(0);
    StepFrames(120);
    EXPECT_EQ(scaledDone, -1);
    EXPECT_EQ(realDone, 60);
    Time::SetTimeScale(1);
    StepFrames(60);
    EXPECT_EQ(scaledDone, 180);
}

TEST_F(Routines, TimeScaleTwoHalvesScaledWaits) {
    long long done = -1;
    Time::SetTimeScale(2);
    host->StartRoutine(waitThenMark(2.0, done));
    StepFrames(60);
    EXPECT_EQ(done, 60);
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingDoesNot) {
    int ticks = 0;
    host->StartRoutine("count", countFrames(ticks));
    host->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(ticks, 3) << "a disabled component's routines go on";

    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(ticks, 3) << "deactivating the object ended the routine";
    EXPECT_FALSE(host->IsRoutineRunning("count"));
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    int ticks = 0;
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartRoutine("count", countFrames(ticks)));
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, StopByNameBeforeRestartLeavesOneRunning) {
    int ticks = 0;
    host->StartRoutine("count", countFrames(ticks));
    host->StopRoutine("count");
    host->StartRoutine("count", countFrames(ticks));
    EXPECT_EQ(ticks, 2);
    StepFrames(5);
    EXPECT_EQ(ticks, 7) << "only the restarted routine ticks";
    EXPECT_EQ(engine::World::Get().RoutineCount(), 1u);

    int other = 0;
    host->StartRoutine("other", countFrames(other));
    host->StopRoutine("count");
    StepFrames(2);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(other, 3) << "stopping by name leaves other names alone";
}

TEST_F(Routines, RoutineMayStopItselfOrDestroyItsObject) {
    int after = 0;
    host->StartRoutine("self", [](Host* h, int& count) -> Routine {
        co_await engine::NextFrame();
        h->StopRoutine("self");
        ++count;  // the body finishes the step it is in
        co_await engine::NextFrame();
        ++count;
    }(host, after));
    StepFrames(3);
    EXPECT_EQ(after, 1);

    host->StartRoutine([](Host* h) -> Routine {
        co_await engine::NextFrame();
        h->gameObject().SetActive(false);
        engine::World::Destroy(&h->gameObject());
        co_await engine::NextFrame();
        ADD_FAILURE() << "must not resume after its object was deactivated";
    }(host));
    StepFrames(3);
    EXPECT_EQ(engine::World::Get().RoutineCount(), 0u);
}

TEST_F(Routines, NestedRoutineRunsToItsEndInsideTheParent) {
    std::vector<std::string> steps;
    auto child = [](std::vector<std::string>& log) -> Routine {
        log.push_back("child start");
        co_await engine::WaitForSeconds(0.5);
        log.push_back("child end");
    };
    host->StartRoutine([](std::vector<std::string>& log, auto inner) -> Routine {
        log.push_back("parent start");
        co_await inner(log);
        log.push_back("parent end");
    }(steps, child));
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    StepFrames(30);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, FixedStepAndPredicateWaits) {
    int fixed = 0;
    host->StartRoutine([](int& count) -> Routine {
        for (;;) {
            co_await engine::WaitForFixedUpdate();
            ++count;
        }
    }(fixed));
    StepFrames(10, 0.05);  // 2.5 fixed steps a frame
    EXPECT_EQ(fixed, 25);

    bool flag = false, seen = false;
    host->StartRoutine([](bool& ready, bool& resumed) -> Routine {
        co_await engine::WaitUntil([&ready] { return ready; });
        resumed = true;
    }(flag, seen));
    StepFrames(3);
    EXPECT_FALSE(seen);
    flag = true;
    Step();
    EXPECT_TRUE(seen);
}

// A loop waiting with NextFrameWhen must see the same frames as one polling every NextFrame, without being
// resumed in between: it never goes on in the frame it waited in, and the predicate is asked once a frame.
TEST_F(Routines, NextFrameWhenPollsOnceAFrameWithoutResuming) {
    bool flag = true;
    int asked = 0, rounds = 0;
    host->StartRoutine([](bool& ready, int& questions, int& resumed) -> Routine {
        for (;;) {
            ++resumed;
            co_await engine::NextFrameWhen([&] {
                ++questions;
                return ready;
            });
        }
    }(flag, asked, rounds));
    EXPECT_EQ(rounds, 1);  // true already, yet it waits for the next frame
    Step();
    EXPECT_EQ(rounds, 2);
    flag = false;
    StepFrames(5);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(asked, 6);
    flag = true;
    Step();
    EXPECT_EQ(rounds, 3);
}

TEST_F(Routines, DestroyedComponentEndsItsRoutines) {
    int ticks = 0;
    host->StartRoutine("count", countFrames(ticks));
    engine::World::Destroy(host);
    Step();
    EXPECT_EQ(engine::World::Get().RoutineCount(), 0u);
    const int frozen = ticks;
    StepFrames(3);
    EXPECT_EQ(ticks, frozen);
}

// Late in a game short routines end and start by the dozen each second, in the memory the ended ones
// leave: each must still find its own locals after its waits, whatever the size of its frame.
template <std::size_t Size>
Routine holdPattern(int seed, int frames, int& wrong, int& ended) {
    std::array<int, Size> pattern{};
    for (std::size_t i = 0; i < Size; ++i) pattern[i] = seed + static_cast<int>(i);
    for (int frame = 0; frame < frames; ++frame) {
        co_await engine::NextFrame();
        for (std::size_t i = 0; i < Size; ++i) wrong += pattern[i] != seed + static_cast<int>(i);
    }
    ++ended;
}

TEST_F(Routines, RoutinesStartedWhereOthersEndedKeepTheirOwnLocals) {
    int wrong = 0, ended = 0, started = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Lives of one to five frames, three sizes of frame, several starts a frame.
        for (int k = 0; k < 3; ++k, ++started) {
            const int seed = 1000 * frame + 10 * k, lives = 1 + (frame + k) % 5;
            if (k == 0) host->StartRoutine("small", holdPattern<2>(seed, lives, wrong, ended));
            if (k == 1) host->StartRoutine("medium", holdPattern<24>(seed, lives, wrong, ended));
            if (k == 2) host->StartRoutine("large", holdPattern<120>(seed, lives, wrong, ended));
        }
        Step();
    }
    StepFrames(5);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ended, started);
    EXPECT_EQ(engine::World::Get().RoutineCount(), 0u);
}

// Waits for good on the state, counting the questions.
Routine askOn(const engine::Watched& state, int& asked) {
    co_await engine::NextFrameWhen(
        [&asked] {
            ++asked;
            return false;
        },
        state);
}

// An ended routine's record serves a later one: nothing of the old wait is asked again, and the new
// routine's wait is asked when it begins and then only after a change of what it names.
TEST_F(Routines, ARoutineStartedAfterAnotherEndedWaitsOnlyOnItsOwnState) {
    engine::Watched oldState, newState;
    int oldAsked = 0, newAsked = 0;
    host->StartRoutine("old", askOn(oldState, oldAsked));
    Step();
    ASSERT_EQ(oldAsked, 1);
    host->StopRoutine("old");
    StepFrames(2);
    host->StartRoutine("new", askOn(newState, newAsked));
    Step();
    EXPECT_EQ(newAsked, 1);
    oldState.Changed();
    StepFrames(3);
    EXPECT_EQ(oldAsked, 1);
    EXPECT_EQ(newAsked, 1);
    newState.Changed();
    Step();
    EXPECT_EQ(newAsked, 2);
    EXPECT_FALSE(host->IsRoutineRunning("old"));
    EXPECT_TRUE(host->IsRoutineRunning("new"));
    EXPECT_EQ(engine::World::Get().RoutineCount(), 1u);
}

}  // namespace

namespace nested {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Routine failAfterAFrame() {
    co_await engine::NextFrame();
    throw Failure("the step broke");
}

Routine failAtOnce() {
    throw Failure("broke at once");
    co_return;
}

Routine parentThatCatches(Routine (*child)(), std::string& seen) {
    try {
        co_await child();
        seen = "carried on";
    } catch (const Failure& failure) {
        seen = failure.what();
    }
}

Routine parentThatDoesNot(Routine (*child)(), bool& carriedOn) {
    co_await child();
    carriedOn = true;
}

}  // namespace nested

// A nested routine's failure is the parent's: it reaches the co_await, whether the child failed at once
// or after waiting, and a parent that does not catch it ends with one logged failure.
TEST_F(Routines, NestedFailureReachesTheParent) {
    for (auto* child : {&nested::failAfterAFrame, &nested::failAtOnce}) {
        std::string seen;
        host->StartRoutine("catching", nested::parentThatCatches(child, seen));
        StepFrames(2);
        EXPECT_EQ(seen, child == &nested::failAtOnce ? "broke at once" : "the step broke");

        std::vector<std::string> errors;
        const auto listening = engine::Log::Listen([&](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
        bool carriedOn = false;
        host->StartRoutine("uncaught", nested::parentThatDoesNot(child, carriedOn));
        StepFrames(2);
        EXPECT_FALSE(carriedOn);
        EXPECT_FALSE(host->IsRoutineRunning("uncaught"));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Routine 'uncaught' failed"), std::string::npos) << errors[0];
    }
}
