/*
 * Parks suspended waits in queues held by one process-wide state and resumes them from two stages
 * of the frame. The detail::Park functions put a WaitNode into a list or a timer heap;
 * RunFrameWaits and RunEndOfFrame first move what is due into local lists and resume from those,
 * so a node parked meanwhile waits for a later pass. Posted actions come in through a
 * mutex-guarded vector, while the lists and heaps have no lock and belong to the main thread.
 * Reset stops the roots first and empties the queues afterwards.
 */
#include "engine/tasks/TaskScheduler.h"

#include <array>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskRoot.h"
#include "engine/tasks/TaskWaitQueue.h"

namespace engine {
namespace {

struct SchedulerState {
    // Guards posted alone; the queues below are used without it.
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    detail::WaitList ready;
    detail::WaitList nextFrame;
    detail::WaitList endOfFrame;
    detail::WaitList polls;
    std::array<detail::TimerHeap, 3> timers;  // one per DelayType
    TaskScheduler::UnobservedExceptionHandler unobservedHandler;
};

// Never destroyed: frames still suspended at exit unlink from these queues when torn down.
SchedulerState& State() {
    static auto* state = new SchedulerState();
    return *state;
}

constexpr std::array<DelayType, 3> kDelayTypes = {DelayType::Scaled, DelayType::Unscaled, DelayType::Realtime};

// A value outside the enum falls back to heap 0, the scaled one, which agrees with the clock Now()
// falls back to.
detail::TimerHeap& Timers(DelayType type) {
    std::size_t index = static_cast<std::size_t>(type);
    return State().timers[index < kDelayTypes.size() ? index : 0];
}

std::vector<std::function<void()>> TakePosted() {
    SchedulerState& s = State();
    std::lock_guard lock(s.postMutex);
    // Swapping the whole vector out lets the actions run with the lock released. An action that
    // calls Post() would otherwise lock this non-recursive mutex a second time; this way its new
    // action lands in the emptied vector and runs in the next stage.
    return std::exchange(s.posted, {});
}

void RunActions(std::vector<std::function<void()>>& actions) {
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            Log::Exception(std::current_exception(), "Posted action failed");
        }
    }
}

void ResumeAll(detail::WaitList& batch) {
    // The node is popped before it is resumed, because the resume may destroy the frame it lives
    // in. If a resumed task destroys another one still in the batch, that node unlinks itself and
    // the loop carries on from the new front.
    while (detail::WaitNode* node = batch.PopFront()) {
        node->Resume();
    }
}

// The predicate is moved out while it runs: it may destroy its own wait (by stopping the
// routine), and then the node it lived in is gone.
void PollOnce(detail::WaitList& batch) {
    while (detail::WaitNode* node = batch.Front()) {
        std::function<bool()> predicate = std::move(node->predicate);
        bool done = false;
        std::exception_ptr failure;
        try {
            done = predicate();
        } catch (...) {
            failure = std::current_exception();
        }
        // The node stays at the front while its predicate runs, so a different front means the
        // wait was unlinked meanwhile and node must not be read again.
        if (batch.Front() != node) {
            continue;
        }
        node->predicate = std::move(predicate);
        if (!done && !failure) {
            // PushBack also takes the node out of the batch, so an unfinished poll is asked once
            // per stage and the loop still ends.
            State().polls.PushBack(*node);
            continue;
        }
        // A throwing predicate ends the wait just as a true one does. The failure has to be stored
        // before Resume(), after which the node may be gone.
        node->failure = failure;
        batch.PopFront();
        node->Resume();
    }
}

void LogUnobserved(std::exception_ptr error) { Log::Error("Unobserved task exception: " + ExceptionMessage(error)); }

}  // namespace

void TaskScheduler::RunFrameWaits() {
    SchedulerState& s = State();
    // Take everything that is due now, before anything resumes.
    std::vector<std::function<void()>> actions = TakePosted();
    detail::WaitList ready;
    ready.Splice(s.ready);
    detail::WaitList frames;
    std::int64_t frame = Time::FrameCount();
    // A wait parked in frame 7 holds 7: a stage still in frame 7 leaves it (7 < 7 is false) and
    // the stage of frame 8 takes it.
    s.nextFrame.MoveIf(frames, [frame](const detail::WaitNode& node) { return node.frame < frame; });
    detail::WaitList due;
    for (DelayType type : kDelayTypes) {
        // The three clocks share one list, so scaled delays resume first, then unscaled, then
        // realtime, each group in order of wake time.
        Timers(type).PopDue(detail::Now(type), due);
    }
    detail::WaitList polls;
    polls.Splice(s.polls);

    RunActions(actions);
    ResumeAll(ready);
    ResumeAll(frames);
    ResumeAll(due);
    PollOnce(polls);
}

void TaskScheduler::RunEndOfFrame() {
    detail::WaitList batch;
    batch.Splice(State().endOfFrame);
    ResumeAll(batch);
}

void TaskScheduler::Post(std::function<void()> action) {
    if (!action) {
        Log::Warning("TaskScheduler::Post ignored an empty action");
        return;
    }
    SchedulerState& s = State();
    std::lock_guard lock(s.postMutex);
    s.posted.push_back(std::move(action));
}

void TaskScheduler::SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    State().unobservedHandler = std::move(handler);
}

void TaskScheduler::Reset() {
    // Has to come before the clearing: destroying frames runs destructors, and whatever those post
    // is then dropped as well.
    detail::TaskRoot::StopAll();
    SchedulerState& s = State();
    {
        std::lock_guard lock(s.postMutex);
        s.posted.clear();
    }
    // Only waits of roots that are running right now (Reset from inside a task) are left;
    // those roots are stopped and never resume.
    s.ready.Clear();
    s.nextFrame.Clear();
    s.endOfFrame.Clear();
    s.polls.Clear();
    for (auto& heap : s.timers) {
        heap.Clear();
    }
}

std::size_t TaskScheduler::PendingCount() {
    SchedulerState& s = State();
    // Nodes that a running stage has already moved into its local lists are not counted here.
    std::size_t count = s.ready.Size() + s.nextFrame.Size() + s.endOfFrame.Size() + s.polls.Size();
    for (auto& heap : s.timers) {
        count += heap.Size();
    }
    std::lock_guard lock(s.postMutex);
    return count + s.posted.size();
}

namespace detail {

void ParkNextFrame(WaitNode& node) {
    node.frame = Time::FrameCount();
    State().nextFrame.PushBack(node);
}

void ParkEndOfFrame(WaitNode& node) { State().endOfFrame.PushBack(node); }

// The node's wakeTime must be set, on the same clock, before this call, because Push orders the
// heap by it.
void ParkTimer(WaitNode& node, DelayType type) { Timers(type).Push(node); }

void ParkPoll(WaitNode& node) { State().polls.PushBack(node); }

void ParkReady(WaitNode& node) { State().ready.PushBack(node); }

double Now(DelayType type) {
    switch (type) {
        case DelayType::Scaled: return Time::TimeSinceStart();
        case DelayType::Unscaled: return Time::UnscaledTime();
        case DelayType::Realtime: return Time::RealtimeSinceStartup();
    }
    return Time::TimeSinceStart();
}

void ReportUnobserved(std::exception_ptr error) {
    // A copy: the handler may replace itself.
    TaskScheduler::UnobservedExceptionHandler handler = State().unobservedHandler;
    // The handler's exceptions stop here because this is also reached from the TaskHandle
    // destructor through DetachHandle(), where an escaping exception would terminate the program.
    try {
        if (handler) {
            handler(error);
        } else {
            LogUnobserved(error);
        }
    } catch (...) {
        Log::Exception(std::current_exception(), "Unobserved-exception handler failed");
    }
}

}  // namespace detail
}  // namespace engine
