#pragma once
// WizardController: runs a fixed sequence of screens (steps) one after another. Each step's
// object is shown while it runs and hidden once it is done; a step that fails shows the error
// object and ends the run with that same failure, leaving the steps after it unrun.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"

namespace game {

class WizardController : public engine::Component {
public:
    class Step : public engine::Component {
    public:
        // Completes when the user is done with the step; throws when the step fails.
        virtual engine::Task<void> Run() = 0;
    };

    // Starts again from the first step each time.
    engine::Task<void> Run();

    // Scene data.
    std::vector<engine::Ref<Step>> _steps;
    engine::Ref<engine::SceneObject> _error;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
