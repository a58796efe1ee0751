/*
 * Completes sources from plain test code while coroutines wait on them. No frame of the main loop
 * is run, so each effect must be visible as soon as the completing or cancelling call returns.
 * Waiters append to a log or raise a counter after their co_await, which a wait that throws never
 * reaches.
 */
#include "engine/tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

class TaskCompletionSourceTest : public ::testing::Test {
protected:
    // The scheduler is static and shared between tests; resetting it on both sides keeps waits
    // from leaking from one test into the next.
    TaskCompletionSourceTest() { TaskScheduler::Reset(); }
    ~TaskCompletionSourceTest() override { TaskScheduler::Reset(); }
};

// The source is taken by value: the copy lives in the frame and shares its completion with the
// test's own source.
Task<void> AwaitAndLog(TaskCompletionSource<std::string> source, std::string name, std::vector<std::string>* log) {
    std::string value = co_await source.GetTask();
    log->push_back(name + ":" + value);
}

Task<void> AwaitVoid(TaskCompletionSource<void> source, CancellationToken token, int* resumed) {
    co_await source.GetTask(token);
    ++*resumed;
}

Task<void> AwaitThenDrop(std::unique_ptr<TaskCompletionSource<void>>* owner, int* resumed) {
    co_await (*owner)->GetTask();
    // Destroys the source while its TrySetResult() is still on the stack below this frame.
    // Complete() survives this through its own reference to the state.
    owner->reset();
    ++*resumed;
}

TEST_F(TaskCompletionSourceTest, EveryWaiterResumesInsideTheCallThatCompletes) {
    TaskCompletionSource<std::string> source;
    std::vector<std::string> log;
    AwaitAndLog(source, "a", &log).Forget();
    AwaitAndLog(source, "b", &log).Forget();
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(source.TrySetResult("done"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:done", "b:done"}));
    // The first completion wins: this returns false and leaves "done" in place, which is the value
    // the late waiter reads.
    EXPECT_FALSE(source.TrySetResult("again"));
    EXPECT_FALSE(source.TrySetCanceled());

    AwaitAndLog(source, "late", &log).Forget();
    EXPECT_EQ(log.back(), "late:done");
}

TEST_F(TaskCompletionSourceTest, VoidSourceCompletesFailsOrCancelsItsWaiters) {
    LogCapture capture;
    int resumed = 0;
    TaskCompletionSource<void> completed;
    TaskHandle<void> first = Start(AwaitVoid(completed, {}, &resumed));
    TaskHandle<void> second = Start(AwaitVoid(completed, {}, &resumed));
    EXPECT_TRUE(completed.TrySetResult());
    EXPECT_EQ(resumed, 2);
    EXPECT_TRUE(first.IsDone() && second.IsDone());

    TaskCompletionSource<void> failed;
    TaskHandle<void> failing = Start(AwaitVoid(failed, {}, &resumed));
    EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("no answer"))));
    EXPECT_TRUE(failing.IsFaulted());
    // The argument is checked before the completed flag, so a null pointer throws even though this
    // source has already completed.
    EXPECT_THROW(failed.TrySetException(nullptr), std::invalid_argument);

    TaskCompletionSource<void> canceled;
    AwaitVoid(canceled, {}, &resumed).Forget();
    EXPECT_TRUE(canceled.TrySetCanceled());
    // Still 2, both from the first source: the failed and the cancelled wait threw before reaching
    // the increment.
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(TaskCompletionSourceTest, CancelledTokenEndsOnlyItsOwnWait) {
    TaskCompletionSource<void> source;
    CancellationTokenSource cancel;
    int resumed = 0;
    TaskHandle<void> canceled = Start(AwaitVoid(source, cancel.Token(), &resumed));
    TaskHandle<void> kept = Start(AwaitVoid(source, {}, &resumed));
    cancel.Cancel();
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(kept.IsDone());

    source.TrySetResult();
    // The cancelled task left by exception before its increment, so only the kept one counts.
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(kept.IsDone());
    EXPECT_FALSE(kept.IsCanceled());
}

TEST_F(TaskCompletionSourceTest, WaiterMayDestroyTheSourceThatResumedIt) {
    auto source = std::make_unique<TaskCompletionSource<void>>();
    int resumed = 0;
    Start(AwaitVoid(*source, {}, &resumed)).Cancel();  // leaves the waiter list first
    AwaitThenDrop(&source, &resumed).Forget();
    // Parked behind the waiter that drops the source, so its turn comes when the object that was
    // completed is already gone.
    AwaitVoid(*source, {}, &resumed).Forget();

    EXPECT_TRUE(source->TrySetResult());
    EXPECT_EQ(source, nullptr);
    // Counts the last two waiters; the one cancelled at the start never got past its wait.
    EXPECT_EQ(resumed, 2);
}

}  // namespace
}  // namespace engine
