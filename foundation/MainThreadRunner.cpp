/*
 * Posts actions from any thread to the engine's task scheduler and reports how each one ended. Run
 * and RunTask both go through Dispatch, which either refuses the action at once or posts it;
 * Execute later runs it and hands a single outcome to the Done callback. Run turns that outcome
 * into a log entry, RunTask into the end of a task. They share one static state, whose token
 * exists only after Setup.
 */
#include "foundation/MainThreadRunner.h"

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"  // the scene-loaded event that sets the runner up

namespace foundation {
namespace {

constexpr const char* Tag = "MainThreadRunner";

// Run is called from any thread; the set-up and StopAll happen on the main thread.
struct RunnerState {
    // Guards the source and the token, which Run reads from any thread. The hook is used without
    // it, by Install, the scene-load handler and Reset.
    std::mutex mutex;
    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    // Empty until Setup and again after Reset. StopAll leaves it in place, so a stopped runner
    // still counts as set up.
    std::optional<engine::CancellationToken> token;
    engine::EventId sceneLoadedHook = 0;
};

RunnerState& State() {
    static RunnerState state;
    return state;
}

void Disarm(RunnerState& state) {
    // An id of 0 means no subscription. The id is cleared before Remove runs, so calling this
    // again does nothing.
    if (state.sceneLoadedHook != 0) {
        engine::SceneManager::SceneLoaded().Remove(std::exchange(state.sceneLoadedHook, 0));
    }
}

}  // namespace

void MainThreadRunner::Install() {
    RunnerState& state = State();
    // Drops the hook of an earlier Install, so repeated calls leave one subscription.
    Disarm(state);
    state.sceneLoadedHook = engine::SceneManager::SceneLoaded().Add([](engine::Scene&, engine::LoadSceneMode) {
        Disarm(State());
        Setup();
    });
}

void MainThreadRunner::Setup() {
    RunnerState& state = State();
    std::lock_guard lock(state.mutex);
    // An existing source is kept even when it is already cancelled; replacing it here would undo
    // StopAll.
    if (state._cancellationTokenSource != nullptr) {
        return;
    }
    state._cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    state.token = state._cancellationTokenSource->Token();
}

bool MainThreadRunner::IsSetUp() {
    RunnerState& state = State();
    std::lock_guard lock(state.mutex);
    return state.token.has_value();
}

engine::Task<void> MainThreadRunner::RunTask(std::function<void()> action) {
    return RunTask(std::move(action), RunnerToken());
}

engine::Task<void> MainThreadRunner::RunTask(std::function<void()> action,
                                             engine::CancellationToken cancellationToken) {
    // Shared with the callback, which may run in a later frame, after this function has returned.
    // When Dispatch refuses the action, the returned task has already faulted.
    auto completion = std::make_shared<engine::TaskCompletionSource<void>>();
    Dispatch(std::move(action), std::move(cancellationToken),
             [completion](Outcome outcome, std::exception_ptr failure) {
                 switch (outcome) {
                     case Outcome::Ran:
                         completion->TrySetResult();
                         break;
                     case Outcome::Canceled:
                         completion->TrySetCanceled();
                         break;
                     case Outcome::Faulted:
                         completion->TrySetException(failure);
                         break;
                 }
             });
    return completion->GetTask();
}

void MainThreadRunner::Run(std::function<void()> action) {
    Run(std::move(action), RunnerToken());
}

void MainThreadRunner::Run(std::function<void()> action, engine::CancellationToken cancellationToken) {
    Dispatch(std::move(action), std::move(cancellationToken), [](Outcome outcome, std::exception_ptr failure) {
        if (outcome == Outcome::Faulted) {
            engine::Log::Exception(failure, {}, Tag);
        }
    });
}

void MainThreadRunner::StopAll() {
    RunnerState& state = State();
    std::lock_guard lock(state.mutex);
    if (state._cancellationTokenSource == nullptr) {
        engine::Log::Warning("StopAll before any scene has loaded: nothing to stop", Tag);
        return;
    }
    state._cancellationTokenSource->Cancel();
}

void MainThreadRunner::Reset() {
    RunnerState& state = State();
    Disarm(state);
    std::lock_guard lock(state.mutex);
    state.token.reset();
    state._cancellationTokenSource.reset();
}

engine::CancellationToken MainThreadRunner::RunnerToken() {
    RunnerState& state = State();
    std::lock_guard lock(state.mutex);
    // The default token is only a placeholder: without a stored token Dispatch refuses the action
    // anyway.
    return state.token.value_or(engine::CancellationToken());
}

void MainThreadRunner::Dispatch(std::function<void()> action, engine::CancellationToken token, Done done) {
    // A refusal calls done on the caller's thread before Dispatch returns. This check comes first
    // and applies to actions with their own token too.
    if (!IsSetUp()) {
        done(Outcome::Faulted,
             std::make_exception_ptr(std::logic_error("no scene has loaded yet, so there is no main-thread queue")));
        return;
    }
    if (!action) {
        done(Outcome::Faulted, std::make_exception_ptr(std::invalid_argument("the action is empty")));
        return;
    }
    // The token travels with the action and is read only when it is about to begin, so a
    // cancellation between posting and running still counts.
    engine::TaskScheduler::Post([action = std::move(action), token = std::move(token), done = std::move(done)] {
        Execute(action, token, done);
    });
}

void MainThreadRunner::Execute(const std::function<void()>& action, const engine::CancellationToken& token,
                               const Done& done) {
    if (token.IsCancellationRequested()) {
        done(Outcome::Canceled, nullptr);
        return;
    }
    // An action that throws OperationCanceledException ends as Canceled even if its token was
    // never cancelled. That handler has to precede the catch-all, or Run would log the
    // cancellation as a failure.
    try {
        action();
    } catch (const engine::OperationCanceledException&) {
        done(Outcome::Canceled, nullptr);
        return;
    } catch (...) {
        done(Outcome::Faulted, std::current_exception());
        return;
    }
    // Kept outside the try, so an exception from done itself is not reported as a second outcome.
    done(Outcome::Ran, nullptr);
}

}  // namespace foundation
