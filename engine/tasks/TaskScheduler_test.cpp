/*
 * Checks the scheduler from outside: posting from several threads, the order of the stages, and
 * what cancelling or resetting leaves behind. Small coroutines park on a chosen wait and leave
 * traces, either names in a log vector or a count of live frames, and the tests compare these
 * after stepping the clock by hand. The TaskTest fixture resets scheduler and clock around each
 * test, so the exact pending counts and log contents hold.
 */
#include "engine/tasks/TaskScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskTestSupport.h"

namespace engine {
namespace {

using testing::TaskTest;

using testing::Alive;

// Logs its name once the wait is over, so the order in the log is the order of resumption. The
// factory and the name are taken by value and so live in the coroutine frame across the wait; the
// log is a pointer and must outlive the task.
Task<void> WaitThenLog(std::function<detail::SchedulerAwaiter()> make, std::string name, std::vector<std::string>* log) {
    co_await make();
    log->push_back(name);
}

Task<void> ResetFromInside(std::vector<std::string>* log) {
    co_await NextFrame();
    // The root is executing here, so it is only marked as stopped and the next line still runs.
    // The co_await after that suspends without parking, and the frame is destroyed once control
    // has left it.
    TaskScheduler::Reset();
    log->push_back("reset");
    co_await NextFrame();
    log->push_back("never");
}

// One suspended wait of each kind, below a parent frame, so that destroying the root destroys
// a chain.
enum class WaitKind { NextFrame, EndOfFrame, Scaled, Unscaled, Realtime, Poll, Completion, WhenAll };

Task<void> ParkOne(WaitKind kind, TaskCompletionSource<void> completion, int* alive) {
    Alive guard(alive);
    switch (kind) {
        case WaitKind::NextFrame: co_await NextFrame(); break;
        case WaitKind::EndOfFrame: co_await EndOfFrame(); break;
        case WaitKind::Scaled: co_await Delay(500); break;
        case WaitKind::Unscaled: co_await Delay(500, DelayType::Unscaled); break;
        case WaitKind::Realtime: co_await Delay(500, DelayType::Realtime); break;
        case WaitKind::Poll: co_await WaitUntil([] { return false; }); break;
        case WaitKind::Completion: co_await completion.GetTask(); break;
        // ParkUnderParent handles this kind itself and does not pass it on; the case keeps the
        // switch complete.
        case WaitKind::WhenAll: break;
    }
}

// Puts the wait one level below the root's own frame. The live count is then 2 for a simple kind,
// parent and child, and 3 for WhenAll with its two children.
Task<void> ParkUnderParent(WaitKind kind, TaskCompletionSource<void> completion, int* alive) {
    Alive guard(alive);
    if (kind != WaitKind::WhenAll) {
        co_await ParkOne(kind, completion, alive);
        co_return;
    }
    std::vector<Task<void>> children;
    children.push_back(ParkOne(WaitKind::Scaled, completion, alive));
    children.push_back(ParkOne(WaitKind::Completion, completion, alive));
    co_await WhenAll(std::move(children));
}

TEST_F(TaskTest, PostIsThreadSafeAndRunsInTheNextTaskStage) {
    LogCapture capture;
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&ran] {
            for (int i = 0; i < 250; ++i) {
                // The counter can be a plain int although four threads post, because the
                // increments themselves run later on the main thread.
                TaskScheduler::Post([&ran] { ++ran; });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    TaskScheduler::Post([] { throw std::runtime_error("action broke"); });
    // Queued behind the throwing action, so it also proves that a failure does not stop the
    // actions after it. The inner action is posted during the stage and must wait for the
    // following one.
    TaskScheduler::Post([&ran] { TaskScheduler::Post([&ran] { ran += 1000; }); });
    // 4 threads times 250 actions, plus the throwing and the nested one, make 1002.
    EXPECT_EQ(TaskScheduler::PendingCount(), 1002u);
    EXPECT_EQ(ran, 0);

    TaskScheduler::RunFrameWaits();
    EXPECT_EQ(ran, 1000);
    EXPECT_EQ(capture.Count(LogLevel::Error, "action broke"), 1);
    TaskScheduler::RunFrameWaits();
    EXPECT_EQ(ran, 2000);
}

// The tasks are started in a different order from the expected one, so the log can match only
// through the stage order and not through the order of parking.
TEST_F(TaskTest, TaskStageRunsActionsThenFrameWaitsThenDelaysThenPolls) {
    std::vector<std::string> log;
    WaitThenLog([] { return WaitUntil([] { return Time::FrameCount() > 0; }); }, "poll", &log).Forget();
    WaitThenLog([] { return Delay(0); }, "delay", &log).Forget();
    WaitThenLog([] { return EndOfFrame(); }, "end of frame", &log).Forget();
    WaitThenLog([] { return NextFrame(); }, "next frame", &log).Forget();
    TaskScheduler::Post([&log] { log.push_back("action"); });
    WholeFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "next frame", "delay", "poll", "end of frame"}));
}

TEST_F(TaskTest, DestroyingASuspendedRootUnlinksEveryKindOfWait) {
    const std::pair<const char*, WaitKind> kinds[] = {
        {"next frame", WaitKind::NextFrame}, {"end of frame", WaitKind::EndOfFrame},
        {"scaled", WaitKind::Scaled},        {"unscaled", WaitKind::Unscaled},
        {"realtime", WaitKind::Realtime},    {"poll", WaitKind::Poll},
        {"completion", WaitKind::Completion}, {"when all", WaitKind::WhenAll},
    };
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        TaskCompletionSource<void> completion;
        int alive = 0;
        TaskHandle<void> handle = Start(ParkUnderParent(kind, completion, &alive));
        EXPECT_GT(alive, 1);

        // Start() has returned and the root is not executing, so the frames are destroyed inside
        // this call; the counts below are checked without running a frame first.
        handle.Cancel();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
        // Whatever would have resumed the waits finds nothing to resume.
        for (int i = 0; i < 6; ++i) {
            WholeFrame();
        }
        // The completion source outlives the task that waited on it, so completing it now must not
        // reach the destroyed frame.
        completion.TrySetResult();
    }
}

TEST_F(TaskTest, ResetFromInsideATaskStopsItAtItsNextWait) {
    std::vector<std::string> log;
    TaskScheduler::Post([&log] { log.push_back("dropped"); });
    ResetFromInside(&log).Forget();
    WaitThenLog([] { return Delay(1000); }, "destroyed", &log).Forget();
    Time::Advance(0.1, 0.1);
    // Reset ran inside this pass: the posted action has already run; the delay is gone.
    TaskScheduler::RunFrameWaits();
    // Posted actions run before next-frame waits, so the action is logged before the task gets to
    // call Reset().
    EXPECT_EQ(log, (std::vector<std::string>{"dropped", "reset"}));
    // The task's second NextFrame() adds nothing to the count, because a stopped root does not
    // park its waits.
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    for (int i = 0; i < 20; ++i) {
        WholeFrame();
    }
    EXPECT_EQ(log.size(), 2u);

    // This time Reset() runs between stages, while the action is still queued, so it is discarded
    // without running.
    TaskScheduler::Post([&log] { log.push_back("dropped by reset"); });
    TaskScheduler::Reset();
    TaskScheduler::RunFrameWaits();
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace engine
