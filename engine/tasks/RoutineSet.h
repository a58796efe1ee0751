#pragma once
// The routines one owner (a component) has started. Each runs as a root of its own, at once up
// to its first wait; stopping the set destroys their suspended frames. A routine may stop its
// own set: it runs on to its next wait and is destroyed there.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskRoot.h"

namespace engine {

class RoutineSet {
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet() { StopAll(); }

    // A failure that ends a routine goes to the unobserved-exception handler; cancellation
    // ends it silently. Throws std::logic_error for an empty task.
    void Start(Task<void> routine);
    void StopAll();
    // Routines that have neither ended nor been stopped.
    std::size_t Count() const;

private:
    std::vector<std::weak_ptr<detail::TaskRoot>> _routines;
};

}  // namespace engine
