#pragma once
// Task<T>: a lazy, move-only coroutine that owns its frame. Nothing runs until it is awaited
// (the child starts at once, by symmetric transfer, and the awaiter gets its value or its
// exception) or started as a root with Forget(), Start() or a RoutineSet, which run it
// synchronously up to its first wait. Waits resume only from the main loop's task stages.
//
// g++ 12 miscompiles some coroutines: write them as named functions taking parameters by
// value, and never co_await inside an expression that builds a capturing lambda.

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>  // std::monostate

#include "engine/tasks/TaskRoot.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

// Hands control back to the awaiting frame; a root that was stopped meanwhile stays put, to be
// destroyed, instead of running on.
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <TaskPromiseType P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
        PromiseBase& promise = handle.promise();
        if (promise.continuation && !promise.root->StopRequested()) {
            return promise.continuation;
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

struct TaskPromiseBase : PromiseBase {
    std::exception_ptr error;
    bool started = false;

    std::suspend_always initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    template <class U = T>
        requires std::convertible_to<U&&, T>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T TakeResult() {
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void TakeResult() const {
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::coroutine_handle<TaskPromise<T>> child) noexcept : _child(child) {}

    // An empty task, or one already running elsewhere, fails in await_resume.
    bool await_ready() const noexcept { return !_child || _child.done() || _child.promise().started; }

    template <TaskPromiseType P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        TaskPromise<T>& child = _child.promise();
        child.root = parent.promise().root;
        child.continuation = parent;
        child.started = true;
        if (child.root->StopRequested()) {
            return std::noop_coroutine();
        }
        return _child;
    }

    T await_resume() {
        if (!_child) {
            throw std::logic_error("co_await on an empty Task");
        }
        if (!_child.done()) {
            throw std::logic_error("co_await on a Task that is already running");
        }
        return _child.promise().TakeResult();
    }

private:
    std::coroutine_handle<TaskPromise<T>> _child;
};

// The task system's own way to the frame a Task owns.
struct TaskAccess {
    template <class T>
    static typename Task<T>::Handle& HandleOf(Task<T>& task) {
        return task._handle;
    }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    detail::TaskAwaiter<T> operator co_await() const noexcept { return detail::TaskAwaiter<T>(_handle); }

    // Starts the task as a root owned by the scheduler. A failure that ends it goes to the
    // unobserved-exception handler; cancellation ends it silently.
    void Forget() &&;

private:
    friend promise_type;
    friend struct detail::TaskAccess;

    explicit Task(Handle handle) noexcept : _handle(handle) {}

    void Destroy() noexcept {
        if (Handle handle = std::exchange(_handle, {})) {
            handle.destroy();
        }
    }

    Handle _handle;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

// A root whose top frame is a Task<T>; keeps the result for a TaskHandle.
template <class T>
class TaskRootOf final : public TaskRoot {
public:
    using Handle = std::coroutine_handle<TaskPromise<T>>;
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>>;

    explicit TaskRootOf(Handle top) : TaskRoot(top) {
        top.promise().root = this;
        top.promise().started = true;
    }

    Value& Result() { return _value; }

protected:
    std::exception_ptr Harvest(std::coroutine_handle<> top) override {
        TaskPromise<T>& promise = Handle::from_address(top.address()).promise();
        if (promise.error) {
            return promise.error;
        }
        if constexpr (!std::is_void_v<T>) {
            _value = std::move(promise.value);
        }
        return nullptr;
    }

private:
    Value _value;
};

template <class T>
std::shared_ptr<TaskRootOf<T>> MakeRoot(Task<T>&& task) {
    typename Task<T>::Handle& handle = TaskAccess::HandleOf(task);
    if (!handle) {
        throw std::logic_error("starting an empty Task");
    }
    if (handle.promise().started) {
        throw std::logic_error("starting a Task that is already running");
    }
    return std::make_shared<TaskRootOf<T>>(std::exchange(handle, {}));
}

}  // namespace detail

template <class T>
void Task<T>::Forget() && {
    detail::MakeRoot(std::move(*this))->Begin();
}

}  // namespace engine

// The rest of the task API, so that code using tasks needs this one header.
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/RoutineSet.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskScheduler.h"
