/*
 * Tests the task waits by moving the clock and the scheduler's stages by hand. Small coroutines
 * wait and then write to a log, a counter or a list of frame numbers owned by the test, which
 * launches them with Start, or with Forget where it needs no handle; they run up to their first
 * wait at once. Frame moves on by one frame and runs the task stage, RunFrameWaits runs that stage
 * again within the same frame, and RunEndOfFrame runs the end-of-frame stage. A delay of 300 ms
 * ends on the third plain Frame.
 */
#include "engine/tasks/Awaitables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tasks/TaskTestSupport.h"

namespace engine {
namespace {

using testing::Alive;
using testing::TaskTest;

// The name is taken by value so that it lives in the coroutine's frame across the wait. The log is
// only pointed to and has to outlive the task.
Task<void> DelayThenLog(int milliseconds, DelayType type, std::string name, std::vector<std::string>* log) {
    co_await Delay(milliseconds, type);
    log->push_back(name);
}

Task<void> CountDelayZero(int* count) {
    for (;;) {
        // The loop has no end of its own. It yields only because a delay of 0 still waits for the
        // next task stage.
        co_await Delay(0);
        ++*count;
    }
}

Task<void> LogFrames(std::vector<std::int64_t>* frames) {
    for (int i = 0; i < 2; ++i) {
        co_await NextFrame();
        frames->push_back(Time::FrameCount());
    }
}

Task<void> LogEndsOfFrame(std::vector<std::int64_t>* frames) {
    for (int i = 0; i < 2; ++i) {
        co_await EndOfFrame();
        frames->push_back(Time::FrameCount());
    }
}

Task<void> WaitFor(std::function<bool()> predicate) { co_await WaitUntil(std::move(predicate)); }

Task<void> FailAfter(int milliseconds, std::string message) {
    co_await Delay(milliseconds);
    throw std::runtime_error(message);
}

Task<void> GuardedDelay(int milliseconds, int* alive, std::vector<std::string>* log) {
    // Lives in the coroutine's frame, so the count drops both when the task finishes and when it
    // is destroyed while suspended.
    Alive guard(alive);
    co_await Delay(milliseconds);
    log->push_back(std::to_string(milliseconds));
}

Task<void> AllThenLog(std::vector<Task<void>> tasks, CancellationToken token, std::vector<std::string>* log) {
    co_await WhenAll(std::move(tasks), token);
    // Not reached when WhenAll throws, so "all" in the log means that every child ended without a
    // failure.
    log->push_back("all");
}

// The awaiter is made inside the coroutine, which lets one loop run every kind of wait through the
// same task.
Task<void> AwaitMade(std::function<detail::SchedulerAwaiter(CancellationToken)> make, CancellationToken token) {
    co_await make(token);
}

TEST_F(TaskTest, ScaledDelayStandsStillAtTimeScaleZeroWhileTheOthersGoOn) {
    std::vector<std::string> log;
    Time::SetTimeScale(0.0f);
    DelayThenLog(300, DelayType::Scaled, "scaled", &log).Forget();
    DelayThenLog(300, DelayType::Unscaled, "unscaled", &log).Forget();
    DelayThenLog(300, DelayType::Realtime, "realtime", &log).Forget();
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "realtime"}));

    // Five more frames would be ample for 300 ms if the scaled clock moved at all.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(log.size(), 2u);
    Time::SetTimeScale(1.0f);
    // No scaled time had passed until now, so the delay still needs its full three frames.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(log.back(), "scaled");
}

TEST_F(TaskTest, DelaysResumeInWakeOrderAndEqualWakesInAwaitOrder) {
    std::vector<std::string> log;
    int alive = 0;
    std::vector<TaskHandle<void>> handles;
    const int delays[] = {500, 100, 300, 100, 400, 200, 300, 0};
    for (int ms : delays) {
        handles.push_back(Start(GuardedDelay(ms, &alive, &log)));
    }
    DelayThenLog(300, DelayType::Scaled, "300 second", &log).Forget();
    // Index 2 is the first 300 and index 4 is the 400. Six of the eight guarded tasks remain; "300
    // second" carries no guard and is not counted.
    handles[2].Cancel();  // out of the middle of the heap
    handles[4].Cancel();
    EXPECT_EQ(alive, 6);

    // One long frame makes every delay due in the same pass, so the log shows the scheduler's own
    // order. The two waits of 300 ms come out in the order they were awaited.
    Frame(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "100", "100", "200", "300", "300 second", "500"}));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(TaskTest, WorkParkedDuringAPassWaitsForTheNextOne) {
    int count = 0;
    CountDelayZero(&count).Forget();
    EXPECT_EQ(count, 0);
    // The resumed task parks its next Delay(0) during this very pass. Were that one picked up too,
    // the pass would never end.
    TaskScheduler::RunFrameWaits();
    EXPECT_EQ(count, 1);
    TaskScheduler::RunFrameWaits();
    EXPECT_EQ(count, 2);
}

TEST_F(TaskTest, NextFrameResumesInALaterFrameOnly) {
    std::vector<std::int64_t> frames;
    LogFrames(&frames).Forget();
    // Runs the task stage without moving to a new frame, so the wait is not yet due.
    TaskScheduler::RunFrameWaits();
    EXPECT_TRUE(frames.empty());
    Frame();
    // The second NextFrame was awaited in frame 1, so another pass in frame 1 must leave it
    // parked.
    TaskScheduler::RunFrameWaits();
    EXPECT_EQ(frames, std::vector<std::int64_t>{1});
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TaskTest, EndOfFrameResumesAtTheEndOfFrameStageOnly) {
    std::vector<std::int64_t> frames;
    LogEndsOfFrame(&frames).Forget();
    // Frame runs the task stage but not the end-of-frame stage, so nothing is logged yet.
    Frame();
    EXPECT_TRUE(frames.empty());
    TaskScheduler::RunEndOfFrame();
    EXPECT_EQ(frames, std::vector<std::int64_t>{1});
    Frame();
    TaskScheduler::RunEndOfFrame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TaskTest, WaitUntilChecksAtOnceThenPollsOncePerStage) {
    int polls = 0;
    bool ready = false;
    TaskHandle<void> waiting = Start(WaitFor([&] {
        ++polls;
        return ready;
    }));
    // One check is made at the co_await itself, before any frame. The two frames that follow bring
    // the count to 3.
    EXPECT_EQ(polls, 1);
    Frame();
    Frame();
    EXPECT_EQ(polls, 3);
    ready = true;
    // A change in what the predicate reads wakes nobody; the wait ends at the next poll.
    EXPECT_FALSE(waiting.IsDone());
    Frame();
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_EQ(polls, 4);

    // The first check already holds, so the task is done without a frame.
    EXPECT_TRUE(Start(WaitFor([] { return true; })).IsDone());
    // The predicate must pass its first check quietly, so that it throws from a later poll, when
    // the wait is already parked.
    bool broken = false;
    TaskHandle<void> failing = Start(WaitFor([&]() -> bool {
        if (broken) {
            throw std::runtime_error("predicate broke");
        }
        return false;
    }));
    broken = true;
    Frame();
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    // The exception comes from building the awaiter, before any co_await. The cast is there
    // because the awaiter type is nodiscard.
    EXPECT_THROW(static_cast<void>(WaitUntil(nullptr)), std::invalid_argument);
}

TEST_F(TaskTest, WhenAllWaitsForEveryChildAndRethrowsTheFirstFailure) {
    std::vector<std::string> log;
    std::vector<Task<void>> tasks;
    tasks.push_back(DelayThenLog(200, DelayType::Scaled, "b", &log));
    tasks.push_back(DelayThenLog(100, DelayType::Scaled, "a", &log));
    TaskHandle<void> all = Start(AllThenLog(std::move(tasks), {}, &log));
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "all"}));
    EXPECT_TRUE(all.IsDone());

    log.clear();
    // The vector was moved from, which leaves its contents unspecified, so it is cleared before it
    // is filled again.
    tasks.clear();
    tasks.push_back(FailAfter(200, "second"));
    // Stands second in the list but fails first, at 100 ms, so the test can tell order of failure
    // from order in the list.
    tasks.push_back(FailAfter(100, "first"));
    tasks.push_back(DelayThenLog(300, DelayType::Scaled, "survivor", &log));
    TaskHandle<void> failing = Start(AllThenLog(std::move(tasks), {}, &log));
    Frame();
    Frame();
    // Both failures have happened by now, but the survivor still runs and WhenAll waits for it.
    EXPECT_FALSE(failing.IsDone());
    Frame();
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_EQ(log, std::vector<std::string>{"survivor"});
    try {
        failing.Result();
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }

    // With no children only the extra count taken in Suspend is left. It drops to 0 there, and the
    // await goes on without suspending.
    EXPECT_TRUE(Start(WhenAll({})).IsDone());
}

TEST_F(TaskTest, CancellingWhenAllThrowsAtTheNextStageAndDestroysTheChildren) {
    std::vector<std::string> log;
    int alive = 0;
    CancellationTokenSource source;
    std::vector<Task<void>> tasks;
    tasks.push_back(GuardedDelay(100, &alive, &log));
    tasks.push_back(GuardedDelay(500, &alive, &log));
    TaskHandle<void> all = Start(AllThenLog(std::move(tasks), source.Token(), &log));
    Frame();
    EXPECT_EQ(alive, 1);

    source.Cancel();
    // Cancel only parks the awaiting frame for the task stage; the exception is thrown when the
    // next Frame resumes it.
    EXPECT_FALSE(all.IsDone());
    Frame();
    EXPECT_TRUE(all.IsCanceled());
    EXPECT_EQ(log, std::vector<std::string>{"100"});
    // The unfinished 500 ms child goes with the WhenAll awaiter that owns its runner, and its
    // parked delay leaves the scheduler too.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(TaskTest, CancelledTokenEndsEveryKindOfWait) {
    const std::vector<std::pair<const char*, std::function<detail::SchedulerAwaiter(CancellationToken)>>> waits = {
        {"NextFrame", [](CancellationToken t) { return NextFrame(t); }},
        {"EndOfFrame", [](CancellationToken t) { return EndOfFrame(t); }},
        {"Delay", [](CancellationToken t) { return Delay(1000, t); }},
        {"Delay realtime", [](CancellationToken t) { return Delay(1000, DelayType::Realtime, t); }},
        {"WaitUntil", [](CancellationToken t) { return WaitUntil([] { return false; }, t); }},
    };
    for (const auto& [name, make] : waits) {
        SCOPED_TRACE(name);
        CancellationTokenSource source;
        TaskHandle<void> waiting = Start(AwaitMade(make, source.Token()));
        EXPECT_EQ(TaskScheduler::PendingCount(), 1u);
        source.Cancel();
        // No Frame lies between Cancel and this check: these waits end inside Cancel itself,
        // unlike that of WhenAll.
        EXPECT_TRUE(waiting.IsCanceled());
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);

        // The token is already cancelled here, so the wait ends at the co_await and leaves nothing
        // parked.
        TaskHandle<void> late = Start(AwaitMade(make, source.Token()));
        EXPECT_TRUE(late.IsCanceled());
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    }
}

}  // namespace
}  // namespace engine
