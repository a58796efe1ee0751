#include "engine/tasks/TaskParkedWait.h"

namespace engine::detail {

void ParkedWait::Finish(const std::exception_ptr& failure) {
    _registration.Reset();
    if (_canceled) {
        throw OperationCanceledException();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Nothing of this wait may be touched after the resume: its frame may be gone by then.
void ParkedWait::OnCanceled() {
    _node.Unlink();
    _canceled = true;
    _node.Resume();
}

}  // namespace engine::detail
