#pragma once
// Start(task) starts a root like Forget() and returns a handle to look at it later. A failure
// is the handle's to read: it reaches the unobserved-exception handler only when the handle
// goes away without Error() or Result() having been called.

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/Cancellation.h"  // OperationCanceledException
#include "engine/tasks/Task.h"

namespace engine {

template <class T>
class TaskHandle {
public:
    using ResultType = std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<const T>>;

    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::TaskRootOf<T>> root) : _root(std::move(root)) {}
    TaskHandle(TaskHandle&& other) noexcept : _root(std::move(other._root)) {}
    TaskHandle& operator=(TaskHandle&& other) noexcept {
        if (this != &other) {
            Release();
            _root = std::move(other._root);
        }
        return *this;
    }
    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;
    ~TaskHandle() { Release(); }

    // Ended in any way: succeeded, faulted or canceled.
    bool IsDone() const { return _root && _root->Ended(); }
    bool IsFaulted() const { return HasStatus(detail::TaskRoot::Status::Faulted); }
    bool IsCanceled() const { return HasStatus(detail::TaskRoot::Status::Canceled); }

    std::exception_ptr Error() const {
        if (!_root) {
            return nullptr;
        }
        _root->MarkObserved();
        return _root->Error();
    }

    // The value once succeeded; rethrows the failure, throws OperationCanceledException when
    // canceled and std::logic_error while still running.
    ResultType Result() const {
        if (!IsDone()) {
            throw std::logic_error("Result() of a task that has not ended");
        }
        _root->MarkObserved();
        if (IsFaulted()) {
            std::rethrow_exception(_root->Error());
        }
        if (IsCanceled()) {
            throw OperationCanceledException();
        }
        if constexpr (!std::is_void_v<T>) {
            return *_root->Result();
        }
    }

    // Destroys the suspended frame (at once, or when the task itself is what calls this, as
    // soon as it suspends); the task ends canceled.
    void Cancel() {
        if (_root) {
            _root->Stop();
        }
    }

private:
    bool HasStatus(detail::TaskRoot::Status status) const { return _root && _root->GetStatus() == status; }

    void Release() {
        if (std::shared_ptr<detail::TaskRootOf<T>> root = std::move(_root)) {
            root->DetachHandle();
        }
    }

    std::shared_ptr<detail::TaskRootOf<T>> _root;
};

template <class T>
TaskHandle<T> Start(Task<T> task) {
    std::shared_ptr<detail::TaskRootOf<T>> root = detail::MakeRoot(std::move(task));
    root->AttachHandle();
    root->Begin();
    return TaskHandle<T>(std::move(root));
}

}  // namespace engine
