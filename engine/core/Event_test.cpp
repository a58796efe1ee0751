/*
 * Tests handler order, changes made to an event while it is being raised, and removal of a handler
 * by a subscription's destructor.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Event, HandlersRunInOrderAndRemovalDuringRaiseSilencesAtOnce) {
    Event<int> event;
    std::string calls;
    EventId second = 0;
    event.Add([&](int v) {
        calls += "a" + std::to_string(v);
        event.Remove(second);
        event.Add([&](int) { calls += "late"; });
    });
    second = event.Add([&](int) { calls += "b"; });
    event.Invoke(1);
    EXPECT_EQ(calls, "a1");
    calls.clear();
    // The handler added in the first raise now runs; the one added during this raise waits, so
    // "late" appears once.
    event.Invoke(2);
    EXPECT_EQ(calls, "a2late");
}

TEST(Event, SubscriptionRemovesOnScopeExit) {
    Event<> event;
    int calls = 0;
    {
        EventSubscription<> sub(event, [&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

}  // namespace
}  // namespace engine
