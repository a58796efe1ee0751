#pragma once
// What every parked wait shares: the frame to resume, the check that its root is not being
// stopped, and the cancellation that ends it early by resuming it synchronously inside
// Cancel(). Internal to the task system.

#include <coroutine>
#include <exception>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/TaskRoot.h"
#include "engine/tasks/TaskWaitQueue.h"

namespace engine::detail {

class ParkedWait {
protected:
    explicit ParkedWait(CancellationToken token) : _token(std::move(token)) {}

    // Returns whether to suspend. `park` parks the node and returns false when the wait is
    // over already.
    template <class Park>
    bool Suspend(std::coroutine_handle<> handle, TaskRoot* root, Park park) {
        _node.handle = handle;
        _node.root = root;
        if (root->StopRequested()) {
            return true;  // parked nowhere: the root destroys the frame as soon as it suspends
        }
        if (_token.IsCancellationRequested()) {
            _canceled = true;
            return false;
        }
        if (!park(_node)) {
            return false;
        }
        _registration = _token.Register([this] { OnCanceled(); });
        return true;
    }

    // Throws OperationCanceledException for a cancelled wait, else the failure if any.
    void Finish(const std::exception_ptr& failure);

    WaitNode _node;

private:
    void OnCanceled();

    bool _canceled = false;
    CancellationToken _token;
    CancellationRegistration _registration;  // last, so it goes first: no callback mid-teardown
};

}  // namespace engine::detail
