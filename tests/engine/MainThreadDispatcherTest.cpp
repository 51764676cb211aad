#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThreadDispatcher.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::MainThreadDispatcher;

class Dispatcher : public tw::test::WorldFixture {
protected:
    Dispatcher() { MainThreadDispatcher::Ensure(); }
};

TEST_F(Dispatcher, ActionsFromSeveralThreadsRunOnTheMainThreadEachThreadInItsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    bool offMain = false;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    offMain = offMain || std::this_thread::get_id() != mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // The frames run while the threads post: the queue is drained under their feet.
    while (MainThreadDispatcher::Pending() > 0 || posters.size() > 0) {
        Step();
        if (!posters.empty() && MainThreadDispatcher::Pending() == 0) {
            for (auto& poster : posters) poster.join();
            posters.clear();
        }
    }
    Step();
    EXPECT_FALSE(offMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(Dispatcher, AnEntryQueuedWhileTheQueueRunsRunsInTheSameFrame) {
    int ran = 0;
    MainThreadDispatcher::Enqueue([&] {
        ++ran;
        MainThreadDispatcher::Enqueue([&] { ++ran; });
    });
    Step();
    EXPECT_EQ(ran, 2);
}

TEST_F(Dispatcher, ADelayIsScaledGameTimeAndWaitsWhileTheGameStandsStill) {
    bool ran = false;
    std::thread([&] { MainThreadDispatcher::Enqueue([&] { ran = true; }, 5); }).join();
    Step();
    engine::Time::SetTimeScale(0);
    RunFor(10);
    EXPECT_FALSE(ran) << "frozen game time";
    engine::Time::SetTimeScale(1);
    RunFor(4.9);
    EXPECT_FALSE(ran);
    RunFor(0.2);
    EXPECT_TRUE(ran);
}

TEST_F(Dispatcher, WithoutADispatcherInstanceIsNullAndNothingRuns) {
    engine::World::Get().Reset();
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    bool ran = false;
    MainThreadDispatcher::Enqueue([&] { ran = true; });
    Step();
    EXPECT_FALSE(ran);
}

// An idle dispatcher lets a fast-forward pass frames; a ticket out holds them up until its answer is
// taken, even one whose work is done and queued nothing.
TEST_F(Dispatcher, IdleItLetsAFastForwardPassFramesAndATicketOutHoldsThemUp) {
    StepFrames(3);
    auto& world = engine::World::Get();
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100);
    const auto ticket = MainThreadDispatcher::Reserve(0.5);
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "its work is not done";
    { MainThreadDispatcher::TicketScope answering(ticket); }
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 0) << "its answer is taken in the frame it is due";
    StepFrames(30);
    EXPECT_EQ(world.PassIdleFrames(1.0 / 60, 100), 100);
}

// A ticket's answer reaches the game in the frame its delay chose when it was reserved: the first frame
// after the reserving one whose game time has reached the due time, however quickly or slowly the work
// on the other thread ends (that frame waits for it).
struct TicketCase {
    const char* name;
    double delaySeconds;
    int workMilliseconds;
    long long framesLater;
};

class DispatcherTicket : public Dispatcher, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(DispatcherTicket, IsAnsweredInTheFrameItsDelayChoseHoweverLongTheWorkTakes) {
    StepFrames(3);
    const long long reserved = engine::Time::FrameCount();
    const auto ticket = MainThreadDispatcher::Reserve(GetParam().delaySeconds);
    long long answeredIn = 0;
    std::thread work([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().workMilliseconds));
        MainThreadDispatcher::TicketScope answering(ticket);
        MainThreadDispatcher::Enqueue([&] { answeredIn = engine::Time::FrameCount(); });
    });
    for (int frame = 0; frame < 60 && answeredIn == 0; ++frame) Step();
    work.join();
    EXPECT_EQ(answeredIn, reserved + GetParam().framesLater);
}

INSTANTIATE_TEST_SUITE_P(Tickets, DispatcherTicket,
                         ::testing::Values(TicketCase{"AtOnceQuickWork", 0, 0, 1},
                                           TicketCase{"AtOnceSlowWork", 0, 40, 1},
                                           TicketCase{"HalfASecondQuickWork", 0.5, 0, 30},
                                           TicketCase{"HalfASecondSlowWork", 0.5, 40, 30}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
