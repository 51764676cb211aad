#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/MainThreadDispatcher.h"
#include "engine/Time.h"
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

}  // namespace
