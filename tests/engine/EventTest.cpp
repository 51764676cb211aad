#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

using engine::Event;

TEST(Event, RunsHandlersInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event += [&](int v) { calls.push_back("a" + std::to_string(v)); };
    event += [&](int v) { calls.push_back("b" + std::to_string(v)); };
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, HandlerMayChangeSubscriptionsWhileRunning) {
    Event<> event;
    std::vector<std::string> calls;
    engine::SubscriptionId second = 0;
    event += [&] {
        calls.push_back("first");
        event.Unsubscribe(second);                       // removed: must not run in this invocation
        event += [&] { calls.push_back("added"); };      // added: first runs at the next invocation
    };
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ClearDuringInvocationStopsTheRest) {
    Event<> event;
    int later = 0;
    event += [&] { event.Clear(); };
    event += [&] { ++later; };
    event.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, HandlerMayRaiseAnotherEvent) {
    Event<> outer;
    Event<int> inner;
    int got = 0;
    inner += [&](int v) { got = v; };
    outer += [&] { inner.Invoke(7); };
    outer.Invoke();
    EXPECT_EQ(got, 7);
}
