#include "engine/tasks/TaskRoot.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/tasks/Cancellation.h"  // OperationCanceledException ends a root silently

namespace engine::detail {
namespace {

// Every root that has begun and not ended, so Reset can reach the ones nobody else holds.
// Never destroyed: a root left at exit must not be torn down after the queues it sits in.
std::unordered_map<TaskRoot*, std::shared_ptr<TaskRoot>>& Registry() {
    static auto* registry = new std::unordered_map<TaskRoot*, std::shared_ptr<TaskRoot>>();
    return *registry;
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

TaskRoot::~TaskRoot() { DestroyFrame(); }

void TaskRoot::Begin() {
    if (_status != Status::Pending) {
        return;
    }
    _status = Status::Running;
    Registry().emplace(this, shared_from_this());
    Resume(_top, this);
}

void TaskRoot::Stop() {
    if (Ended() || _stopRequested) {
        return;
    }
    _stopRequested = true;
    Settle();
}

void TaskRoot::DetachHandle() {
    _handleAttached = false;
    if (_status == Status::Faulted && !_observed) {
        ReportUnobserved(_error);
    }
}

void TaskRoot::StopAll() {
    // Destroying a frame runs its destructors, which may start new roots; those are stopped too.
    for (;;) {
        std::vector<std::shared_ptr<TaskRoot>> running;
        for (auto& [address, root] : Registry()) {
            if (!root->_stopRequested) {
                running.push_back(root);
            }
        }
        if (running.empty()) {
            return;
        }
        for (auto& root : running) {
            root->Stop();
        }
    }
}

void TaskRoot::Settle() {
    if (_executing > 0 || _status != Status::Running) {
        return;
    }
    std::shared_ptr<TaskRoot> keep = shared_from_this();
    if (_stopRequested) {
        _status = Status::Canceled;
        DestroyFrame();
        Registry().erase(this);
        return;
    }
    if (!_top.done()) {
        return;
    }
    Finish(Harvest(_top));
}

void TaskRoot::Finish(std::exception_ptr error) {
    if (!error) {
        _status = Status::Succeeded;
    } else if (IsCancellation(error)) {
        _status = Status::Canceled;
    } else {
        _status = Status::Faulted;
        _error = error;
    }
    DestroyFrame();
    Registry().erase(this);
    if (_status == Status::Faulted && !_handleAttached) {
        ReportUnobserved(_error);
    }
}

void TaskRoot::DestroyFrame() {
    if (std::coroutine_handle<> top = std::exchange(_top, {})) {
        top.destroy();
    }
}

void Resume(std::coroutine_handle<> handle, TaskRoot* root) {
    if (!handle || root == nullptr || root->_stopRequested || root->Ended()) {
        return;
    }
    std::shared_ptr<TaskRoot> keep = root->shared_from_this();
    ++root->_executing;
    handle.resume();
    --root->_executing;
    root->Settle();
}

}  // namespace engine::detail
