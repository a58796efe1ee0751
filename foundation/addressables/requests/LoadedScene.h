#pragma once
// LoadedScene: a scene the addressable system loaded, held until an unload built from it has
// run. It only builds the requests that unload or activate it; a queue runs them.

#include <memory>

#include "engine/assets/AddressableHandle.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Cancellation.h"

namespace foundation {

class UnloadScene;
class ActivateScene;

class LoadedScene {
public:
    LoadedScene() = default;
    explicit LoadedScene(engine::AddressableHandle handle) : _handle(std::move(handle)) {}

    // The loaded scene; null until it is activated and once it is unloaded.
    engine::Scene* Scene() const { return _handle.GetScene(); }

    std::shared_ptr<UnloadScene> Unload(engine::UnloadSceneOptions options, engine::CancellationToken token = {}) const;
    std::shared_ptr<ActivateScene> Activate(engine::CancellationToken token = {}) const;

private:
    engine::AddressableHandle _handle;
};

}  // namespace foundation
