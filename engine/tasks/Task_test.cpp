/*
 * Runs small coroutines through the task system and checks what a caller sees of them. Start gives
 * a handle to read state and result from, while Forget leaves none, so a forgotten task's failure
 * shows only in the captured log or the handler. Tasks that wait go on when the test calls Frame,
 * which makes the number of frames part of what is checked. The handler is set through static
 * calls on the scheduler, so a test that installs one has to take it out again.
 */
#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskTestSupport.h"

namespace engine {
namespace {

using testing::Alive;
using testing::TaskTest;

Task<int> Immediate(int value) { co_return value; }

Task<int> DoubledNextFrame(int value) {
    co_await NextFrame();
    co_return value * 2;
}

Task<int> FailNextFrame(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task<void> FailAtOnce(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but the keyword makes this a coroutine. Without it the exception would leave
    // the call itself and no task would exist to hold it.
    co_return;
}

Task<void> CancelAtOnce() {
    throw OperationCanceledException();
    co_return;
}

Task<void> Parent(std::vector<std::string>* log) {
    log->push_back("parent");
    // A child that ends without waiting costs no frame: one Frame() is enough for both awaits.
    int now = co_await Immediate(1);
    int later = co_await DoubledNextFrame(21);
    log->push_back("got " + std::to_string(now) + " " + std::to_string(later));
}

Task<std::string> CatchChild() {
    std::string caught;
    try {
        co_await FailNextFrame("boom");
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    co_return "caught " + caught;
}

Task<void> WaitForever(int* alive) {
    // The guard lives in the coroutine frame, so the count tells how many frames still exist: 2
    // with both suspended, 1 after one is canceled.
    Alive guard(alive);
    co_await WaitUntil([] { return false; });
}

TEST_F(TaskTest, RootRunsAtOnceToItsFirstWaitAndChildrenHandBackValues) {
    std::vector<std::string> log;
    TaskHandle<void> handle = Start(Parent(&log));
    EXPECT_EQ(log, std::vector<std::string>{"parent"});
    EXPECT_FALSE(handle.IsDone());

    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "got 1 42"}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(handle.IsFaulted());
    EXPECT_EQ(Start(Immediate(5)).Result(), 5);
}

TEST_F(TaskTest, ChildExceptionIsCaughtByTheParent) {
    LogCapture capture;
    TaskHandle<std::string> handle = Start(CatchChild());
    Frame();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Result(), "caught boom");
    // An exception caught inside the task counts as handled and is not reported.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(TaskTest, FailureEndingAForgottenTaskIsLoggedOnceAndCancellationIsSilent) {
    LogCapture capture;
    FailNextFrame("late").Forget();
    FailAtOnce("early").Forget();
    CancelAtOnce().Forget();
    // This task fails inside Forget, so its report is there before any frame has run.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Unobserved task exception: early"), 1);

    // The first frame brings the failure; the other two would expose a second report of it.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(capture.Count(LogLevel::Error, "Unobserved task exception: late"), 1);
    // The total leaves room for "early" and "late" only, so the canceled task logged nothing.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(TaskTest, HandledFailureIsReportedOnlyWhenNobodyReadIt) {
    LogCapture capture;
    {
        TaskHandle<int> read = Start(FailNextFrame("read"));
        TaskHandle<int> ignored = Start(FailNextFrame("ignored"));
        Frame();
        EXPECT_TRUE(read.IsFaulted());
        EXPECT_THROW(read.Result(), std::runtime_error);
        // Both tasks have failed, but nothing is reported while the handle of the unread one still
        // exists; its report comes when the scope ends.
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(capture.Count(LogLevel::Error, "Unobserved task exception: ignored"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);

    {
        // The handle goes before the task fails. The task runs on without it and is reported in
        // the frame where it throws.
        TaskHandle<int> dropped = Start(FailNextFrame("dropped early"));
    }
    Frame();
    EXPECT_EQ(capture.Count(LogLevel::Error, "Unobserved task exception: dropped early"), 1);
}

TEST_F(TaskTest, UnobservedHandlerReplacesTheLogUntilReset) {
    LogCapture capture;
    std::vector<std::string> seen;
    TaskScheduler::SetUnobservedExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            seen.push_back(e.what());
        }
    });
    FailAtOnce("to handler").Forget();
    // Has to happen before the test ends, as the handler refers to the local `seen`.
    TaskScheduler::SetUnobservedExceptionHandler({});
    FailAtOnce("to log").Forget();
    EXPECT_EQ(seen, std::vector<std::string>{"to handler"});
    EXPECT_EQ(capture.Count(LogLevel::Error, "Unobserved task exception: to log"), 1);
}

TEST_F(TaskTest, CancelAndResetDestroySuspendedFrames) {
    int alive = 0;
    TaskHandle<void> handle = Start(WaitForever(&alive));
    // With no handle to cancel it by, this one stays until Reset.
    WaitForever(&alive).Forget();
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(TaskScheduler::PendingCount(), 2u);

    handle.Cancel();
    EXPECT_TRUE(handle.IsCanceled());
    EXPECT_THROW(handle.Result(), OperationCanceledException);
    // Cancel destroys the frame during the call, not at the next Frame().
    EXPECT_EQ(alive, 1);

    TaskScheduler::Reset();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    // Nothing may be left in the queues that would resume a destroyed frame.
    Frame();
}

TEST_F(TaskTest, StartingAnEmptyTaskOrReadingAnUnfinishedOneIsAnError) {
    EXPECT_THROW(Task<void>().Forget(), std::logic_error);
    EXPECT_THROW(Start(Task<int>()), std::logic_error);
    TaskHandle<int> handle = Start(DoubledNextFrame(1));
    // Result does not wait: the task still needs a frame, so reading it throws.
    EXPECT_THROW(handle.Result(), std::logic_error);
}

}  // namespace
}  // namespace engine
