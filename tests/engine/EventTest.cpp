/*
 * Pins down how Event behaves when its subscriber list changes, above all while Invoke is walking
 * it. Handlers added with += or Subscribe stay until they are unsubscribed or cleared, while
 * Listen returns a Subscription handle that ends them when it is reset or destroyed. A removal
 * takes effect at once, in running and nested invocations alike, but an addition made by a handler
 * waits for the next Invoke. Handles follow the event when it is moved and turn inactive when it
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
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
        event.Unsubscribe(second);                   // removed: must not run in this invocation
        event += [&] { calls.push_back("added"); };  // added: first runs at the next invocation
    };
    // The id is filled in here, after the first handler captured it by reference, and is read when
    // that handler runs.
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // The first invocation left one added handler, which runs now. The one added during this run
    // waits, so "added" appears once.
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

TEST(Event, HandleUnsubscribesWhenItGoes) {
    Event<int> event;
    int calls = 0;
    {
        engine::Subscription kept = event.Listen([&](int) { ++calls; });
        event.Invoke(1);
        // The move leaves kept empty, so the subscription ends once, when moved goes out of scope.
        engine::Subscription moved = std::move(kept);
        EXPECT_FALSE(kept.Active());
        EXPECT_TRUE(moved.Active());
        event.Invoke(2);
    }
    event.Invoke(3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, HandleOutlivingItsEventIsHarmless) {
    engine::Subscription handle;
    {
        Event<> event;
        handle = event.Listen([] {});
        EXPECT_TRUE(handle.Active());
    }
    EXPECT_FALSE(handle.Active());
    handle.Reset();  // the event is gone: nothing to reach
}

// Handlers that drop their own handle, another's handle, or add more while the list is walked in place.
TEST(Event, HandlesMayComeAndGoDuringAnInvocation) {
    Event<> event;
    std::vector<std::string> calls;
    engine::Subscription self, other, added;
    // The handler resets its own handle and then goes on using its captures, so the event must
    // keep it alive until it returns.
    self = event.Listen([&] {
        calls.push_back("self");
        self.Reset();
        other.Reset();
        added = event.Listen([&] { calls.push_back("added"); });
    });
    other = event.Listen([&] { calls.push_back("other"); });
    auto last = event.Listen([&] { calls.push_back("last"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, NestedInvocationSeesRemovalsAtOnce) {
    Event<int> event;
    std::vector<int> seen;
    engine::Subscription second;
    auto first = event.Listen([&](int depth) {
        if (depth == 0) {
            second.Reset();
            event.Invoke(1);  // the inner walk must skip the removed handler as well
        }
        seen.push_back(depth);
    });
    second = event.Listen([&](int depth) { seen.push_back(100 + depth); });
    // Depth 0 removes second and invokes depth 1, which records 1; back outside, 0 is recorded. A
    // 100 or 101 would mean that the removed handler still ran.
    event.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST(Event, HandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    *event += [&] { event.reset(); };
    *event += [&] { ++after; };
    // The first handler destroys the event that holds it, so Invoke must not touch the event's own
    // members afterwards or go on to the second handler.
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 0);
}

TEST(Event, CopyStartsWithoutTheOriginalsSubscribers) {
    Event<> original;
    int calls = 0;
    original += [&] { ++calls; };
    Event<> copy = original;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    original.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, AMoveHandsTheSubscribersOnWithTheirHandles) {
    int byId = 0;
    int byHandle = 0;
    Event<> original;
    original += [&] { ++byId; };
    engine::Subscription handle = original.Listen([&] { ++byHandle; });

    Event<> moved = std::move(original);
    moved.Invoke();
    EXPECT_EQ(byId, 1);
    EXPECT_EQ(byHandle, 1);
    EXPECT_TRUE(original.Empty());  // what a move leaves behind

    int ownOfTarget = 0;
    Event<> target;
    target += [&] { ++ownOfTarget; };
    // Move assignment drops the target's own subscriber and takes over both of the moved ones.
    target = std::move(moved);
    target.Invoke();
    EXPECT_EQ(ownOfTarget, 0);
    EXPECT_EQ(byId, 2);
    EXPECT_EQ(byHandle, 2);

    handle.Reset();
    target.Invoke();
    EXPECT_EQ(byId, 3);
    EXPECT_EQ(byHandle, 2) << "the handle ends its subscription wherever the event went";
    EXPECT_EQ(target.Count(), 1u);
}
