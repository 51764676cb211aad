/*
 * Checks that log listeners can be added and removed safely while other threads log, and from
 * inside a listener. RemoveListener must wait for a call running on another thread, yet must not
 * wait for itself when the listener is its caller.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// What a listener's owner holds; it is destroyed right after the removal returns.
struct Owner {
    // Atomic because a worker thread reads or writes these while the main thread does the
    // opposite.
    std::atomic<bool> gone{false};
    std::atomic<bool> heard{false};
};

TEST(Log, ListenersComeAndGoWhileWorkersLog) {
    std::atomic<bool> stop{false};
    std::atomic<bool> calledAfterRemoval{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w) {
        workers.emplace_back([&stop] {
            while (!stop) Log::Debug("from a worker");  // below the console level: not printed
        });
    }
    for (int round = 0; round < 200; ++round) {
        auto owner = std::make_unique<Owner>();
        Owner* reached = owner.get();
        // Captures a raw pointer, so the owner's lifetime rests entirely on the removal having
        // finished.
        const auto id = Log::AddListener([reached, &calledAfterRemoval](LogLevel, const std::string&) {
            reached->heard = true;
            // Long enough for a removal that does not wait to return meanwhile.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            if (reached->gone) calledAfterRemoval = true;
        });
        // Waiting for heard makes the removal likely to meet a call still in its sleep; the limit
        // keeps the test from hanging if no call comes.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!owner->heard && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        Log::RemoveListener(id);
        owner->gone = true;
        // Longer than the listener's 50 microseconds, so a leftover call would normally see gone
        // while the owner still exists.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        owner.reset();
    }
    stop = true;
    for (auto& worker : workers) worker.join();
    EXPECT_FALSE(calledAfterRemoval) << "a worker ran a listener after its removal had returned";
}

TEST(Log, AListenerMayLogAndRemoveItself) {
    std::vector<std::string> lines;
    const auto all = Log::Listen([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    engine::SubscriptionId answering = 0;
    // The id is captured by reference because it is known only once AddListener has returned.
    answering = Log::AddListener([&answering](LogLevel, const std::string& line) {
        // The listener is still registered when it logs "pong" and may receive that line too;
        // without this check it would answer itself endlessly.
        if (line != "ping") return;
        Log::Debug("pong");
        Log::RemoveListener(answering);
    });

    Log::Debug("ping");
    Log::Debug("ping");
    // The second "ping" gets no "pong", which shows that the removal took effect.
    EXPECT_EQ(lines, (std::vector<std::string>{"ping", "pong", "ping"}));
}

}  // namespace
