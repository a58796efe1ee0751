/*
 * Runs the steps as one coroutine that suspends while each step's task is pending. The error
 * object is hidden at the start, so a failure shown by an earlier run does not linger.
 */
#include "game/ui/WizardController.h"

#include <exception>

#include "engine/types/TypeRegistry.h"

namespace game {
namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

engine::Task<void> WizardController::Run() {
    SetActive(_error.Get(), false);
    for (const engine::Ref<Step>& step : _steps) {
        if (step) {
            step->GetSceneObject().SetActive(false);
        }
    }
    // The loop suspends inside its body, so it walks a copy; a change to _steps during a wait
    // cannot invalidate its iterators.
    const std::vector<engine::Ref<Step>> steps = _steps;
    for (const engine::Ref<Step>& step : steps) {
        if (!step) {
            continue;
        }
        step->GetSceneObject().SetActive(true);
        std::exception_ptr failure;
        try {
            co_await step->Run();
        } catch (...) {
            // Held until the step is hidden, so success and failure share that clean-up.
            failure = std::current_exception();
        }
        // The step may have been destroyed during its own run, so the reference is tested again.
        if (step) {
            step->GetSceneObject().SetActive(false);
        }
        if (failure) {
            SetActive(_error.Get(), true);
            std::rethrow_exception(failure);
        }
    }
}

void WizardController::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<WizardController::Step>("WizardControllerStep");
    TypeBuilder<WizardController>("WizardController")
        .Field("_steps", &WizardController::_steps)
        .Field("_error", &WizardController::_error);
}

}  // namespace game
