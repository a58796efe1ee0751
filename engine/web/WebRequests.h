#pragma once
// The pump of every web request in flight. The frame calls Pump() once, right after the task
// stage, so answers, their callbacks and the tasks awaiting them all run on the main thread;
// there is no network thread. A frame with nothing in flight costs one check.

#include <cstddef>

namespace engine {

class WebRequests {
public:
    // Moves every transfer on without blocking, then completes those that ended: each one's
    // callback runs, or the tasks awaiting it resume. Requests sent meanwhile wait for the next
    // pump.
    static void Pump();
    // Drops every request in flight without answering it (between tests, at shutdown).
    static void Reset();
    static std::size_t InFlightCount();
};

}  // namespace engine
