#pragma once
// The waits a task can co_await. Each takes an optional CancellationToken last: a token that
// is cancelled before or during the wait makes the co_await throw OperationCanceledException
// (at once, inside Cancel(); WhenAll's at the next task stage, see there).

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskParkedWait.h"
#include "engine/tasks/TaskRoot.h"
#include "engine/tasks/TaskScheduler.h"  // DelayType
#include "engine/tasks/TaskWaitQueue.h"

namespace engine {
namespace detail {

// A wait parked with the scheduler until its stage comes round.
class [[nodiscard]] SchedulerAwaiter : private ParkedWait {
public:
    enum class Kind { NextFrame, EndOfFrame, Delay, Poll };

    SchedulerAwaiter(Kind kind, CancellationToken token) : ParkedWait(std::move(token)), _kind(kind) {}
    SchedulerAwaiter(double seconds, DelayType type, CancellationToken token);
    SchedulerAwaiter(std::function<bool()> predicate, CancellationToken token);

    bool await_ready() const noexcept { return false; }
    template <TaskPromiseType P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        return Suspend(handle, handle.promise().root, [this](WaitNode& node) { return Park(node); });
    }
    void await_resume() { Finish(_node.failure); }

private:
    // Returns false when the wait is already over.
    bool Park(WaitNode& node);

    Kind _kind = Kind::NextFrame;
    DelayType _delayType = DelayType::Scaled;
    double _seconds = 0.0;
};

// Runs its children side by side in the awaiting task's root; resumes the awaiter once every
// child has ended.
class [[nodiscard]] WhenAllAwaiter {
public:
    WhenAllAwaiter(std::vector<Task<void>> tasks, CancellationToken token)
        : _tasks(std::move(tasks)), _token(std::move(token)) {}

    bool await_ready() const noexcept { return false; }
    template <TaskPromiseType P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        return Suspend(handle, handle.promise().root);
    }
    void await_resume();

    // A child's runner reports how it ended; ChildEnded returns the frame to transfer to.
    void ChildFailed(std::exception_ptr failure);
    std::coroutine_handle<> ChildEnded();

private:
    bool Suspend(std::coroutine_handle<> parent, TaskRoot* root);

    std::vector<Task<void>> _tasks;
    std::vector<Task<void>> _runners;
    std::size_t _remaining = 0;
    std::exception_ptr _failure;
    bool _canceled = false;
    WaitNode _node;  // the awaiting frame, parked for the task stage when cancelled
    CancellationToken _token;
    CancellationRegistration _registration;
};

}  // namespace detail

// Resumes in the task stage of a later frame than the one it was awaited in.
detail::SchedulerAwaiter NextFrame(CancellationToken token = {});
// Resumes in this frame's end-of-frame stage (the next one, when awaited during that stage).
detail::SchedulerAwaiter EndOfFrame(CancellationToken token = {});
// Resumes in the first task stage at which the clock has advanced by the delay; Delay(0) still
// waits for the next task stage, and a negative delay is taken as 0.
detail::SchedulerAwaiter Delay(int milliseconds, DelayType type = DelayType::Scaled, CancellationToken token = {});
detail::SchedulerAwaiter Delay(int milliseconds, CancellationToken token);
// Completes at once when the predicate already holds, else polls it once per task stage. A
// predicate that throws ends the wait with its exception. Throws std::invalid_argument for an
// empty predicate.
detail::SchedulerAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
// Runs every task concurrently and, once all have ended, rethrows the first failure (in the
// order they failed). Cancelling the token makes the await throw at the next task stage and
// destroys the children that are still suspended.
Task<void> WhenAll(std::vector<Task<void>> tasks, CancellationToken token = {});

}  // namespace engine
