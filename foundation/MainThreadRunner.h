#pragma once
// Runs actions on the main thread from any thread: each action is posted to the engine's task
// stage and runs there in a later frame, never inside the caller, in the order of posting.
// The runner is set up once, when the first scene has loaded; until then nothing can be
// posted and Run reports that as a failure.
//
// An action whose token is cancelled before it begins never runs, silently. StopAll cancels
// the runner's own token for good, so the actions posted without a token of their own stop
// running; actions with the caller's token are not affected.

#include <functional>

#include "engine/tasks/Task.h"

namespace foundation {

class MainThreadRunner {
public:
    // Arms the set-up for the next scene load. The engine forgets scene-load subscribers when
    // it is created, so start-up calls this once the engine exists, before the first load.
    static void Install();
    // What the first scene load runs; later calls change nothing.
    static void Setup();
    static bool IsSetUp();

    // The returned task ends when the action has run: faulted with what the action threw,
    // canceled when the token was cancelled before the action began.
    static engine::Task<void> RunTask(std::function<void()> action);
    static engine::Task<void> RunTask(std::function<void()> action, engine::CancellationToken cancellationToken);

    // Fire and forget: cancellation is silent, any other failure is logged.
    static void Run(std::function<void()> action);
    static void Run(std::function<void()> action, engine::CancellationToken cancellationToken);

    // Main thread only, like every cancellation.
    static void StopAll();

    // Tests only: back to not set up, with the set-up hook disarmed.
    static void Reset();

private:
    enum class Outcome { Ran, Canceled, Faulted };
    using Done = std::function<void(Outcome, std::exception_ptr)>;

    static engine::CancellationToken RunnerToken();
    static void Dispatch(std::function<void()> action, engine::CancellationToken token, Done done);
    static void Execute(const std::function<void()>& action, const engine::CancellationToken& token, const Done& done);
};

}  // namespace foundation
