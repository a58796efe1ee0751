/*
 * Defines the destructor where SceneObject is a complete type, as the owning list needs, and tells
 * persistence by position in Lifecycle's list.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

bool Scene::IsPersistent() const {
    const auto& scenes = Lifecycle::Scenes();
    return !scenes.empty() && scenes.front().get() == this;
}

}  // namespace engine
