#pragma once
// The bookkeeping behind a started task. Each root (a task started by Forget, Start or a
// RoutineSet) owns the frame at the top of its chain; every frame in the chain points back at
// the root, so whatever resumes a frame (the scheduler, a completion source, a cancellation
// callback) goes through Resume() and the root knows when it is running. That is what lets a
// routine stop its own set: the root is only marked, and its frames are destroyed once control
// is back outside it. Internal to the task system.

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>

namespace engine::detail {

class TaskRoot;

// What every promise of the task system carries; awaiters read the root through it.
struct PromiseBase {
    TaskRoot* root = nullptr;
    std::coroutine_handle<> continuation;
};

template <class P>
concept TaskPromiseType = std::derived_from<P, PromiseBase>;

class TaskRoot : public std::enable_shared_from_this<TaskRoot> {
public:
    enum class Status { Pending, Running, Succeeded, Faulted, Canceled };

    TaskRoot(const TaskRoot&) = delete;
    TaskRoot& operator=(const TaskRoot&) = delete;
    virtual ~TaskRoot();

    // Registers the root and runs its frame up to the first wait.
    void Begin();
    // Destroys the frame now, or, while the root is executing, as soon as control leaves it.
    void Stop();
    // No frame of a stopped root is resumed again.
    bool StopRequested() const { return _stopRequested; }
    bool Ended() const { return _status == Status::Succeeded || _status == Status::Faulted || _status == Status::Canceled; }
    Status GetStatus() const { return _status; }
    std::exception_ptr Error() const { return _error; }

    // A root with a handle reports a failure only if the handle goes away without reading it.
    void AttachHandle() { _handleAttached = true; }
    void DetachHandle();
    void MarkObserved() { _observed = true; }

    // Stops every root that is not already stopping; used by TaskScheduler::Reset.
    static void StopAll();

protected:
    explicit TaskRoot(std::coroutine_handle<> top) : _top(top) {}
    // Called once the top frame has finished: keep the result, return the failure if any.
    virtual std::exception_ptr Harvest(std::coroutine_handle<> top) = 0;

private:
    friend void Resume(std::coroutine_handle<> handle, TaskRoot* root);

    void Settle();
    void Finish(std::exception_ptr error);
    void DestroyFrame();

    std::coroutine_handle<> _top;
    std::exception_ptr _error;
    int _executing = 0;
    Status _status = Status::Pending;
    bool _stopRequested = false;
    bool _handleAttached = false;
    bool _observed = false;
};

// The one way a suspended frame of the task system is resumed. Does nothing for a stopped root.
void Resume(std::coroutine_handle<> handle, TaskRoot* root);

// Hands a failure that ended a root to the scheduler's unobserved-exception handler.
void ReportUnobserved(std::exception_ptr error);

}  // namespace engine::detail
