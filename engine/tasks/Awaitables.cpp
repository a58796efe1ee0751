#include "engine/tasks/Awaitables.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace detail {
namespace {

// The runner's last wait: reports the child's end and hands control to the WhenAll's awaiter
// when it was the last one. The runner stays suspended here until the WhenAll goes away.
// A constructor and a plain pointer, no aggregate: g++ 12 destroys the members of an
// aggregate-initialised co_await operand twice (an exception_ptr there freed its exception).
class WhenAllChildEnded {
public:
    explicit WhenAllChildEnded(WhenAllAwaiter* owner) : _owner(owner) {}

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return _owner->ChildEnded(); }
    void await_resume() const noexcept {}

private:
    WhenAllAwaiter* _owner = nullptr;
};

Task<void> RunWhenAllChild(Task<void> child, WhenAllAwaiter* owner) {
    try {
        co_await child;
    } catch (...) {
        owner->ChildFailed(std::current_exception());
    }
    co_await WhenAllChildEnded(owner);
}

}  // namespace

SchedulerAwaiter::SchedulerAwaiter(double seconds, DelayType type, CancellationToken token)
    : ParkedWait(std::move(token)), _kind(Kind::Delay), _delayType(type), _seconds(seconds) {}

SchedulerAwaiter::SchedulerAwaiter(std::function<bool()> predicate, CancellationToken token)
    : ParkedWait(std::move(token)), _kind(Kind::Poll) {
    if (!predicate) {
        throw std::invalid_argument("WaitUntil needs a predicate");
    }
    _node.predicate = std::move(predicate);
}

bool SchedulerAwaiter::Park(WaitNode& node) {
    switch (_kind) {
        case Kind::NextFrame:
            ParkNextFrame(node);
            return true;
        case Kind::EndOfFrame:
            ParkEndOfFrame(node);
            return true;
        case Kind::Delay:
            node.wakeTime = Now(_delayType) + _seconds;
            ParkTimer(node, _delayType);
            return true;
        case Kind::Poll:
            try {
                if (node.predicate()) {
                    return false;
                }
            } catch (...) {
                node.failure = std::current_exception();
                return false;
            }
            ParkPoll(node);
            return true;
    }
    return false;
}

bool WhenAllAwaiter::Suspend(std::coroutine_handle<> parent, TaskRoot* root) {
    _node.handle = parent;
    _node.root = root;
    if (root->StopRequested()) {
        return true;
    }
    if (_token.IsCancellationRequested()) {
        _canceled = true;
        return false;
    }
    // Resuming the awaiter right away could destroy a child that is the one cancelling: so the
    // cancellation waits for the task stage, when none of them is running.
    _registration = _token.Register([this] {
        _canceled = true;
        ParkReady(_node);
    });
    // One extra count for this call, so that no child can resume the awaiter before every
    // child has been started.
    _remaining = _tasks.size() + 1;
    _runners.reserve(_tasks.size());
    for (Task<void>& task : _tasks) {
        _runners.push_back(RunWhenAllChild(std::move(task), this));
    }
    // Once a child stops the root, Resume refuses the rest: they never start.
    for (Task<void>& runner : _runners) {
        Task<void>::Handle handle = TaskAccess::HandleOf(runner);
        handle.promise().root = root;
        handle.promise().started = true;
        Resume(handle, root);
    }
    return --_remaining > 0;
}

void WhenAllAwaiter::ChildFailed(std::exception_ptr failure) {
    if (!_failure) {
        _failure = std::move(failure);
    }
}

std::coroutine_handle<> WhenAllAwaiter::ChildEnded() {
    // A child of a stopped root never gets here: its end does not resume its runner.
    if (--_remaining > 0) {
        return std::noop_coroutine();
    }
    return _node.handle;
}

void WhenAllAwaiter::await_resume() {
    _registration.Reset();
    _node.Unlink();
    if (_canceled) {
        throw OperationCanceledException();
    }
    if (_failure) {
        std::rethrow_exception(_failure);
    }
}

}  // namespace detail

detail::SchedulerAwaiter NextFrame(CancellationToken token) {
    return detail::SchedulerAwaiter(detail::SchedulerAwaiter::Kind::NextFrame, std::move(token));
}

detail::SchedulerAwaiter EndOfFrame(CancellationToken token) {
    return detail::SchedulerAwaiter(detail::SchedulerAwaiter::Kind::EndOfFrame, std::move(token));
}

detail::SchedulerAwaiter Delay(int milliseconds, DelayType type, CancellationToken token) {
    return detail::SchedulerAwaiter(std::max(milliseconds, 0) / 1000.0, type, std::move(token));
}

detail::SchedulerAwaiter Delay(int milliseconds, CancellationToken token) {
    return Delay(milliseconds, DelayType::Scaled, std::move(token));
}

detail::SchedulerAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return detail::SchedulerAwaiter(std::move(predicate), std::move(token));
}

Task<void> WhenAll(std::vector<Task<void>> tasks, CancellationToken token) {
    co_await detail::WhenAllAwaiter(std::move(tasks), std::move(token));
}

}  // namespace engine
