/*
 * Tracks started routines through weak references, so the set never keeps a finished root alive;
 * starting, stopping and counting all tolerate expired entries.
 */
#include "engine/tasks/RoutineSet.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool Live(const std::weak_ptr<detail::TaskRoot>& routine) {
    std::shared_ptr<detail::TaskRoot> root = routine.lock();
    return root && !root->Ended() && !root->StopRequested();
}

}  // namespace

void RoutineSet::Start(Task<void> routine) {
    std::shared_ptr<detail::TaskRoot> root = detail::MakeRoot(std::move(routine));
    // Dead entries are pruned at each start, or a long-lived owner's list would keep growing.
    std::erase_if(_routines, [](const std::weak_ptr<detail::TaskRoot>& r) { return !Live(r); });
    _routines.push_back(root);
    // Listed first, because the routine runs at once and may call StopAll() on this set. It may
    // even destroy the set, so no member is touched afterwards.
    root->Begin();
}

void RoutineSet::StopAll() {
    // Taken out first: stopping runs frame destructors, which may start or stop routines here.
    std::vector<std::weak_ptr<detail::TaskRoot>> routines = std::exchange(_routines, {});
    for (auto& routine : routines) {
        if (std::shared_ptr<detail::TaskRoot> root = routine.lock()) {
            root->Stop();
        }
    }
}

std::size_t RoutineSet::Count() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(), Live));
}

}  // namespace engine
