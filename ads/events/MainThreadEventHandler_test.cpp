/*
 * Pins down how ad events reach their listeners: raising an event queues calls on the dispatcher,
 * and advancing a frame runs them. Most tests therefore raise, check that nothing has run yet or
 * count what is pending, then step one frame and look at the result. The later tests post plain
 * actions through the helper to cover threads, argument copies and exceptions.
 */
#include "ads/events/MainThreadEventHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsTestFixture.h"
#include "ads/events/OQRewardedAdEvents.h"
#include "ads/utils/AdsMainThreadDispatcher.h"
#include "ads/utils/AdsMainThreadHelper.h"
#include "engine/core/Log.h"

namespace ads::testing {
namespace {

struct Counter {
    std::vector<std::string> calls;
    void Hit(const void*, RawAdDataPtr) { calls.push_back("hit"); }
};

// Gives each test a fresh event and one record to raise it with.
class MainThreadDeliveryTest : public AdsTest {
protected:
    // Makes the dispatcher exist up front, so the test that posts from a worker thread does not
    // make first use of it there.
    MainThreadDeliveryTest() { AdsMainThreadDispatcher::Instance(); }
    AdEvent event;
    RawAdDataPtr data = std::make_shared<RawAdData>();
};

TEST_F(MainThreadDeliveryTest, RaisingPostsAndTheDispatcherRunsItNextUpdate) {
    auto counter = std::make_shared<Counter>();
    event.Invoke(this, data);
    EXPECT_EQ(AdsMainThreadDispatcher::Instance().PendingCount(), 0U) << "no subscriber, nothing posted";
    event.Subscribe(AdEvent::Listener::Bind(counter, &Counter::Hit));
    event.Invoke(this, data);
    EXPECT_TRUE(counter->calls.empty());
    Frames(1);
    EXPECT_EQ(counter->calls.size(), 1U);
}

TEST_F(MainThreadDeliveryTest, UnsubscribingAfterTheRaiseStillDeliversWhatWasPosted) {
    auto counter = std::make_shared<Counter>();
    auto callback = AdEvent::Listener::Bind(counter, &Counter::Hit);
    event.Subscribe(callback);
    event.Invoke(this, data);
    // The call already posted carries its own copy of the listener, so changing the chain cannot
    // recall it.
    event.Unsubscribe(callback);
    // The chain is empty by now, so this raise posts nothing and the total stays at 1.
    event.Invoke(this, data);
    Frames(1);
    EXPECT_EQ(counter->calls.size(), 1U);
}

// Delegate semantics: twice subscribed is twice delivered; one unsubscribe removes only the
// newest delivery, the older one stays.
TEST_F(MainThreadDeliveryTest, SubscribingTwiceKeepsTheOlderDeliveryAfterOneUnsubscribe) {
    auto counter = std::make_shared<Counter>();
    auto callback = AdEvent::Listener::Bind(counter, &Counter::Hit);
    event.Subscribe(callback);
    event.Subscribe(callback);
    event.Invoke(this, data);
    Frames(1);
    EXPECT_EQ(counter->calls.size(), 2U);
    // The map holds the second id, so that delivery goes and the first remains.
    event.Unsubscribe(callback);
    EXPECT_EQ(event.DeliveryCount(), 1U);
    event.Unsubscribe(callback);
    EXPECT_EQ(event.DeliveryCount(), 1U) << "the map forgot the callback after the first unsubscribe";
    // The remaining delivery adds one call to the earlier two, giving 3.
    event.Invoke(this, data);
    Frames(1);
    EXPECT_EQ(counter->calls.size(), 3U);
}

TEST_F(MainThreadDeliveryTest, ADestroyedListenerIsNeitherPostedNorCalled) {
    auto counter = std::make_shared<Counter>();
    std::weak_ptr<Counter> watch = counter;
    event.Subscribe(AdEvent::Listener::Bind(counter, &Counter::Hit));
    event.Invoke(this, data);
    // Drops the sole owner while a call is still queued. Neither the chain nor the queued call may
    // keep the counter alive.
    counter.reset();
    Frames(1);
    EXPECT_TRUE(watch.expired());
    // The dead delivery is still in the chain, but raising skips it before posting.
    event.Invoke(this, data);
    EXPECT_EQ(AdsMainThreadDispatcher::Instance().PendingCount(), 0U);
}

TEST_F(MainThreadDeliveryTest, HostAnalyticsAndShowListenersRunInSubscriptionOrderOnOneRecord) {
    OQRewardedAdEvents events;
    std::vector<std::string> order;
    auto host = std::make_shared<RecordingListener>();
    auto analytics = std::make_shared<RecordingListener>();
    auto show = std::make_shared<RecordingListener>();
    events.Subscribe(std::static_pointer_cast<IOQRewardedAdLifecycleListener>(host));
    events.Subscribe(std::static_pointer_cast<IOQRewardedAdLifecycleListener>(analytics));
    events.Subscribe(std::static_pointer_cast<IOQRewardedAdLifecycleListener>(show));
    events.AdClicked.Invoke(this, data);
    // One raise with three subscribers makes three separate posts.
    EXPECT_EQ(AdsMainThreadDispatcher::Instance().PendingCount(), 3U);
    Frames(1);
    ASSERT_EQ(show->heard.size(), 1U);
    // Both calls run in the same frame and may carry equal times, so the comparison allows
    // equality.
    EXPECT_LE(host->heard[0].time, analytics->heard[0].time);
    EXPECT_EQ(host->heard[0].data, show->heard[0].data) << "the record is shared, not copied";
    events.Unsubscribe(std::static_pointer_cast<IOQRewardedAdLifecycleListener>(show));
    // Unsubscribing a null listener must leave the others in place.
    events.Unsubscribe(std::shared_ptr<IOQRewardedAdLifecycleListener>());
    events.AdClicked.Invoke(this, data);
    // The first three calls were drained by the frame above, so these 2 are the host's and the
    // analytics listener's.
    EXPECT_EQ(AdsMainThreadDispatcher::Instance().PendingCount(), 2U);
}

TEST_F(MainThreadDeliveryTest, ActionsPostedFromAnotherThreadRunInOrderInOneFrame) {
    std::vector<int> ran;
    std::thread worker([&ran] {
        for (int i = 0; i < 3; ++i) {
            // The loop value is stored with each post, so the actions later see 0, 1 and 2.
            AdsMainThreadHelper::FireInMainThread(std::function<void(int)>([&ran](int value) { ran.push_back(value); }), i);
        }
    });
    // Joining first ensures that all three posts are queued, and lets this thread read the vector
    // without a race.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(MainThreadDeliveryTest, FireInMainThreadKeepsTheArgumentsOfItsCall) {
    std::string seen;
    std::string text = "before";
    AdsMainThreadHelper::FireInMainThread(std::function<void(std::string)>([&seen](std::string v) { seen = v; }), text);
    // An empty function is not queued, which is why the pending count below is 1 and not 2.
    AdsMainThreadHelper::FireInMainThread(std::function<void()>());
    // Changed between the post and the frame, to show that the argument was copied when posted.
    text = "after";
    EXPECT_EQ(AdsMainThreadDispatcher::Instance().PendingCount(), 1U);
    Frames(1);
    EXPECT_EQ(seen, "before");
}

TEST_F(MainThreadDeliveryTest, AThrowingActionEndsTheDrainAndTheRestRunLater) {
    std::vector<int> ran;
    AdsMainThreadHelper::FireInMainThread([&ran] { ran.push_back(1); });
    AdsMainThreadHelper::FireInMainThread([] { throw std::runtime_error("listener failed"); });
    AdsMainThreadHelper::FireInMainThread([&ran] { ran.push_back(3); });
    // Capturing must start before the frame, as the exception is caught and logged while the queue
    // drains.
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains("listener failed"));
    // The throwing action has left the queue; had it been retried, it would have thrown again
    // ahead of the third.
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(MainThreadDeliveryTest, InstanceCreatesOneDispatcherObject) {
    AdsMainThreadDispatcher& first = AdsMainThreadDispatcher::Instance();
    EXPECT_EQ(&first, &AdsMainThreadDispatcher::Instance());
    // The object's name and the log tag both include the namespace-qualified type name.
    EXPECT_EQ(first.GetSceneObject().Name(), "MonoSingleton - ads::AdsMainThreadDispatcher");
    EXPECT_EQ(first.Tag(), "[ads::AdsMainThreadDispatcher] ");
}

}  // namespace
}  // namespace ads::testing
