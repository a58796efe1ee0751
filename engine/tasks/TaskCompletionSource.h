#pragma once
// A task completed by hand: code that gets its answer through a callback completes the source,
// and every task from GetTask() resumes synchronously inside the Try... call that completed it.
// Copies share one completion, so a callback may hold its own copy. T may be void.

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>  // std::monostate

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskParkedWait.h"
#include "engine/tasks/TaskRoot.h"
#include "engine/tasks/TaskWaitQueue.h"

namespace engine {
namespace detail {

template <class T>
struct CompletionState {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    std::optional<Value> value;
    std::exception_ptr error;
    bool completed = false;
    WaitList waiters;
};

// Resumes every waiter parked when the completion happened.
void ResumeWaiters(WaitList& waiters);

template <class T>
class [[nodiscard]] CompletionAwaiter : private ParkedWait {
public:
    CompletionAwaiter(std::shared_ptr<CompletionState<T>> state, CancellationToken token)
        : ParkedWait(std::move(token)), _state(std::move(state)) {}

    bool await_ready() const noexcept { return false; }
    template <TaskPromiseType P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        return Suspend(handle, handle.promise().root, [this](WaitNode& node) {
            if (_state->completed) {
                return false;
            }
            _state->waiters.PushBack(node);
            return true;
        });
    }
    T await_resume() {
        Finish(_state->error);
        if constexpr (!std::is_void_v<T>) {
            return *_state->value;
        }
    }

private:
    std::shared_ptr<CompletionState<T>> _state;
};

// Internal linkage on purpose: clang 14 with -fsanitize=function (part of UBSan) fails to
// compile a coroutine emitted as an inline (COMDAT) function at -O1 and above. For T = void
// this returns the void co_await expression, which the language allows.
namespace {

template <class T>
Task<T> AwaitCompletion(std::shared_ptr<CompletionState<T>> state, CancellationToken token) {
    co_return co_await CompletionAwaiter<T>(std::move(state), std::move(token));
}

}  // namespace

}  // namespace detail

template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() = default;
    // No move: a moved-from source would have no state left to complete.
    TaskCompletionSource(const TaskCompletionSource&) = default;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = default;

    // A new task on every call; each resumes when the source completes, or at once when it
    // already has. A cancelled token ends that one task with OperationCanceledException.
    Task<T> GetTask(CancellationToken token = {}) const { return detail::AwaitCompletion(_state, std::move(token)); }

    template <class U = T>
        requires(!std::is_void_v<U> && std::convertible_to<U &&, T>)
    bool TrySetResult(U&& value) {
        return Complete([&](State& state) { state.value.emplace(std::forward<U>(value)); });
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return Complete([](State& state) { state.value.emplace(); });
    }
    // Throws std::invalid_argument for an empty exception_ptr.
    bool TrySetException(std::exception_ptr error) {
        if (!error) {
            throw std::invalid_argument("TrySetException needs an exception");
        }
        return Complete([&](State& state) { state.error = std::move(error); });
    }
    bool TrySetCanceled() {
        return Complete([](State& state) { state.error = std::make_exception_ptr(OperationCanceledException()); });
    }

private:
    using State = detail::CompletionState<T>;

    template <class Fill>
    bool Complete(Fill fill) {
        // The waiters may destroy this source; the state lives on until they are done.
        std::shared_ptr<State> state = _state;
        if (state->completed) {
            return false;
        }
        fill(*state);
        state->completed = true;
        detail::ResumeWaiters(state->waiters);
        return true;
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
