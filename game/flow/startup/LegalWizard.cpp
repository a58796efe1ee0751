#include "game/flow/startup/LegalWizard.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/ui/WizardController.h"

namespace game {
namespace {

constexpr const char* Tag = "LegalWizard";

// The controller has shown its error object by the time a failure reaches here; the player
// stays on it and the next scene is not loaded.
engine::Task<bool> PassWizard(engine::Ref<WizardController> wizard) {
    bool passed = true;
    try {
        co_await wizard->Run();
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("The wizard stopped: ") + failure.what(), Tag);
        passed = false;
    }
    co_return passed;
}

// A successful load replaces this scene, which ends the routine with it.
engine::Task<void> RunWizardThenLoad(engine::Ref<WizardController> wizard, std::string nextScene) {
    if (!co_await PassWizard(wizard)) {
        co_return;
    }
    const engine::AddressableHandle load =
        engine::Addressables::LoadSceneAsync(nextScene, engine::LoadSceneMode::Single, true, 100);
    std::function<bool()> loaded = [load] { return load.IsDone(); };
    co_await engine::WaitUntil(std::move(loaded));
    if (load.Status() == engine::AddressableStatus::Failed) {
        engine::Log::Warning("Unable to load scene " + nextScene + ".", Tag);
    }
}

}  // namespace

void LegalWizard::OnEnable() {
    WizardController* wizard = GetComponent<WizardController>();
    if (wizard == nullptr) {
        engine::Log::Error("No wizard controller on " + GetSceneObject().Name(), Tag);
        return;
    }
    StartRoutine(RunWizardThenLoad(engine::Ref<WizardController>(wizard), _nextScene));
}

void LegalWizard::RegisterType() {
    engine::TypeBuilder<LegalWizard>("LegalWizard").Field("_nextScene", &LegalWizard::_nextScene);
}

}  // namespace game
