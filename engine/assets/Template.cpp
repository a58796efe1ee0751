#include "engine/assets/Template.h"

#include <optional>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

SceneObject& Build(const nlohmann::json& document, const std::string& key, Transform* parent, std::optional<Pose> pose) {
    Scene& scene = parent != nullptr ? parent->GetSceneObject().GetScene() : SceneManager::ActiveScene();
    // The batch wakes the whole instance when it closes, after its references resolved and
    // its pose was set, so Awake sees the finished object.
    Lifecycle::Batch batch;
    LoadContext context("template '" + key + "'");
    SceneObject& object = SceneBuilder::BuildObject(document, scene, parent, context);
    if (pose) {
        object.GetTransform().SetPosition(pose->position);
        object.GetTransform().SetRotation(pose->rotation);
    }
    context.ResolveReferences();
    return object;
}

}  // namespace

SceneObject& Template::Instantiate(Transform* parent) const { return Build(_object, Key(), parent, std::nullopt); }

SceneObject& Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    return Build(_object, Key(), parent, Pose{position, rotation});
}

}  // namespace engine
