#pragma once
// The main loop's side of the task system. The frame calls RunFrameWaits() after every
// component's Update and RunEndOfFrame() after tweens; those are the only places where waits
// resume. Each stage first takes what is due, then resumes it, so whatever a resumed task
// parks during the stage waits for the next one. Main thread only, except Post().

#include <cstddef>
#include <exception>
#include <functional>

namespace engine {

// Which clock a Delay counts on: scaled game time (stands still at time scale 0), unscaled
// game time, or real time since start-up.
enum class DelayType { Scaled, Unscaled, Realtime };

class TaskScheduler {
public:
    using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;

    // The frame's task stage, in order: posted actions, next-frame waits, due delays, then one
    // poll of every WaitUntil.
    static void RunFrameWaits();
    static void RunEndOfFrame();
    // Thread-safe: the action runs on the main thread in the next task stage. An action that
    // throws is logged and the others still run.
    static void Post(std::function<void()> action);
    // Receives failures that ended a root nobody observes. An empty handler restores the
    // default, which logs "Unobserved task exception: <what>".
    static void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
    // Destroys every suspended root and drops posted actions (between tests, at shutdown).
    static void Reset();
    // Waits parked with the scheduler (frame, end-of-frame, delay, poll) plus posted actions.
    static std::size_t PendingCount();
};

namespace detail {

class WaitNode;

void ParkNextFrame(WaitNode& node);
void ParkEndOfFrame(WaitNode& node);
void ParkTimer(WaitNode& node, DelayType type);
void ParkPoll(WaitNode& node);
// Resumed at the start of the next task stage, right after posted actions.
void ParkReady(WaitNode& node);
double Now(DelayType type);

}  // namespace detail
}  // namespace engine
