// The simulated services' worker thread: jobs from any thread run off the main thread in the order they
// were posted, hand their answers to the main thread through the dispatcher, and a process reset drops
// every answer of the run before it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/MainThreadDispatcher.h"
#include "engine/Statics.h"
#include "platform/ServiceWorker.h"
#include "support/WorldFixture.h"

namespace {

using engine::MainThreadDispatcher;
using platform::ServiceWorker;

class Worker : public tw::test::WorldFixture {
protected:
    Worker() { MainThreadDispatcher::Ensure(); }
};

TEST_F(Worker, JobsFromSeveralThreadsRunOffTheMainThreadAndAnswerOnIt) {
    constexpr int kThreads = 3;
    constexpr int kEach = 200;
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> jobOnMain{false};
    std::vector<std::vector<int>> answered(kThreads);
    bool answerOffMain = false;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                ServiceWorker::Post([&, t, i] {
                    if (std::this_thread::get_id() == mainThread) jobOnMain = true;
                    MainThreadDispatcher::Enqueue([&, t, i] {
                        answerOffMain = answerOffMain || std::this_thread::get_id() != mainThread;
                        answered[t].push_back(i);
                    });
                });
            }
        });
    }
    // Frames run while the posters post and the worker works.
    for (auto& poster : posters) {
        while (MainThreadDispatcher::Pending() > 0) Step();
        poster.join();
    }
    ServiceWorker::Drain();
    Step();
    EXPECT_FALSE(jobOnMain);
    EXPECT_FALSE(answerOffMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(answered[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(answered[t][i], i);
    }
}

TEST_F(Worker, AnAnswerOfTheRunBeforeAProcessResetNeverReachesTheNextRun) {
    std::atomic<bool> release{false};
    bool answered = false;
    // Still at work when the run ends: it answers while the reset waits for it.
    ServiceWorker::Post([&] {
        while (!release) std::this_thread::yield();
        MainThreadDispatcher::Enqueue([&] { answered = true; });
    });
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    engine::Statics::ResetProcess();
    releaser.join();
    engine::World::Get().Reset();
    MainThreadDispatcher::Ensure();
    StepFrames(3);
    EXPECT_FALSE(answered);
}

}  // namespace
