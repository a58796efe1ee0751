/*
 * Runs routines that are stopped from outside, by themselves or by the death of their set, and
 * checks that no stopped frame goes on past its next wait. The coroutines write to a log, where
 * entries beginning with "never" mark points that must not be reached. The alive counter and the
 * scheduler's pending count show whether frames and waits are gone. WholeFrame() moves the waiting
 * routines forward between the checks.
 */
#include "engine/tasks/RoutineSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tasks/TaskTestSupport.h"

namespace engine {
namespace {

using testing::TaskTest;

using testing::Alive;

// How the routine that stops its own set got to run when it does so.
enum class ResumedBy { Start, Scheduler, CompletionSource, Cancellation };

struct Triggers {
    TaskCompletionSource<void> completion;
    CancellationTokenSource cancellation;
};

// With Start it returns without waiting, so the caller goes on inside RoutineSet::Start(). On the
// other paths the caller goes on from whatever ended the wait. The cancellation is swallowed
// because only the way of resuming matters here.
Task<void> WaitForTrigger(ResumedBy path, Triggers* triggers) {
    switch (path) {
        case ResumedBy::Start:
            break;
        case ResumedBy::Scheduler:
            co_await NextFrame();
            break;
        case ResumedBy::CompletionSource:
            co_await triggers->completion.GetTask();
            break;
        case ResumedBy::Cancellation:
            try {
                co_await Delay(60'000, triggers->cancellation.Token());
            } catch (const OperationCanceledException&) {
            }
            break;
    }
}

Task<void> StopOwnSet(ResumedBy path, Triggers* triggers, RoutineSet* set, std::vector<std::string>* log, int* alive) {
    Alive guard(alive);
    co_await WaitForTrigger(path, triggers);
    log->push_back("stopping");
    set->StopAll();
    log->push_back("runs on to its next wait");
    // A condition that is already true must not let a stopped routine slip through: the stop takes
    // effect at the co_await itself.
    co_await WaitUntil([] { return true; });  // over at once, but a wait all the same
    log->push_back("never");
}

// Contains no wait after the stop, so it runs to its end. The stop then has to be noticed at final
// suspension, where control would otherwise pass to the awaiting parent.
Task<void> StopAndReturn(RoutineSet* set, std::vector<std::string>* log) {
    set->StopAll();
    log->push_back("stopped");
    co_return;
}

Task<void> ParentOfStopper(RoutineSet* set, std::vector<std::string>* log) {
    co_await NextFrame();
    // The child takes over this frame's root when awaited, so stopping the set from the child
    // stops the parent too.
    co_await StopAndReturn(set, log);
    log->push_back("never: parent went on");
}

// Resumed straight from Cancel(), with no frame of its own in between.
Task<void> AwaitCancellation(CancellationToken token, std::vector<std::string>* log) {
    try {
        co_await Delay(60'000, token);
    } catch (const OperationCanceledException&) {
    }
    log->push_back("never: sibling resumed");
}

Task<void> StopThenCancel(RoutineSet* set, CancellationTokenSource* source, std::vector<std::string>* log) {
    // Lets the sibling reach its delay before the token is cancelled.
    co_await NextFrame();
    set->StopAll();
    // Comes after the stop, so the cancellation must not wake the sibling's frame. The line below
    // is still logged, since this routine runs on until its next wait.
    source->Cancel();
    log->push_back("cancelled");
}

Task<void> Siblings(RoutineSet* set, CancellationTokenSource* source, std::vector<std::string>* log) {
    std::vector<Task<void>> children;
    children.push_back(AwaitCancellation(source->Token(), log));
    children.push_back(StopThenCancel(set, source, log));
    co_await WhenAll(std::move(children));
    log->push_back("never: parent went on");
}

Task<void> WaitForever(int* alive) {
    Alive guard(alive);
    co_await WaitUntil([] { return false; });
}

Task<void> DropOwner(std::unique_ptr<RoutineSet>* owner, int* alive) {
    Alive guard(alive);
    co_await NextFrame();
    // Destroys the set while this routine is running. The frame and its parameters stay valid up
    // to the wait below, where the routine is destroyed.
    owner->reset();
    co_await EndOfFrame();
}

TEST_F(TaskTest, StopAllAndTheDestructorDestroyEverySuspendedRoutine) {
    int alive = 0;
    {
        RoutineSet set;
        set.Start(WaitForever(&alive));
        set.Start(WaitForever(&alive));
        EXPECT_EQ(set.Count(), 2u);
        set.StopAll();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(set.Count(), 0u);
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);

        // Still suspended at the closing brace, so here only the set's destructor can bring alive
        // back to 0.
        set.Start(WaitForever(&alive));
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    WholeFrame();
}

TEST_F(TaskTest, RoutineStoppingItsOwnSetStopsAtItsNextWaitWhateverResumedIt) {
    const std::pair<const char*, ResumedBy> paths[] = {
        {"start", ResumedBy::Start},
        {"scheduler", ResumedBy::Scheduler},
        {"completion source", ResumedBy::CompletionSource},
        {"cancellation", ResumedBy::Cancellation},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        Triggers triggers;
        RoutineSet set;
        std::vector<std::string> log;
        int alive = 0;
        // Two suspended routines come first, so that the stop has others to destroy besides its
        // caller; alive must drop to 0 for all three.
        set.Start(WaitForever(&alive));
        set.Start(WaitForever(&alive));
        set.Start(StopOwnSet(path, &triggers, &set, &log, &alive));

        WholeFrame();
        // Only the completion source path waits on this, and only the cancellation path on the
        // next call. On the remaining paths the log is already complete and both calls find no
        // waiter.
        triggers.completion.TrySetResult();
        triggers.cancellation.Cancel();
        EXPECT_EQ(log, (std::vector<std::string>{"stopping", "runs on to its next wait"}));
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(set.Count(), 0u);
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
        // Another frame would bring a third log entry if a wait of the stopped routine had
        // survived.
        WholeFrame();
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(TaskTest, NoFrameOfAStoppedRoutineIsResumedAgain) {
    RoutineSet set;
    std::vector<std::string> log;
    set.Start(ParentOfStopper(&set, &log));
    WholeFrame();
    EXPECT_EQ(log, std::vector<std::string>{"stopped"});

    log.clear();
    CancellationTokenSource source;
    // The same set is used again: StopAll() empties the list but leaves the set open to new
    // routines.
    set.Start(Siblings(&set, &source, &log));
    WholeFrame();
    EXPECT_EQ(log, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(TaskTest, RoutineMayDestroyTheSetThatOwnsIt) {
    int alive = 0;
    auto set = std::make_unique<RoutineSet>();
    set->Start(DropOwner(&set, &alive));
    // DropOwner is parked at its first wait by now, so the set still exists for this second start.
    set->Start(WaitForever(&alive));
    WholeFrame();
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
