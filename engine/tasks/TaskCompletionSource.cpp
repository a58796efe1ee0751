/*
 * Unlinks each waiter before resuming it, so the list may change while waiters run.
 */
#include "engine/tasks/TaskCompletionSource.h"

namespace engine::detail {

void ResumeWaiters(WaitList& waiters) {
    while (WaitNode* node = waiters.PopFront()) {
        node->Resume();
    }
}

}  // namespace engine::detail
