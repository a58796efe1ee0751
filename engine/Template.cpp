/*
 * Builds a new object tree from the template's data, in the parent's scene or, without a parent,
 * in the active one. The lifecycle batch spans the whole build and closes only on return, after
 * the references are resolved.
 */
#include "engine/Template.h"

#include "engine/Lifecycle.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

SceneObject& Template::Instantiate(Transform* parent) const {
    Scene& scene = parent != nullptr ? parent->GetSceneObject().GetScene() : SceneManager::ActiveScene();
    Lifecycle::Batch batch;
    LoadContext context("template '" + Key() + "'");
    SceneObject& object = SceneBuilder::BuildObject(_object, scene, parent, context);
    // References wait until the whole tree exists, since one may point to an object built later.
    context.ResolveReferences();
    return object;
}

SceneObject& Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    Scene& scene = parent != nullptr ? parent->GetSceneObject().GetScene() : SceneManager::ActiveScene();
    Lifecycle::Batch batch;
    LoadContext context("template '" + Key() + "'");
    SceneObject& object = SceneBuilder::BuildObject(_object, scene, parent, context);
    // Set after the build, so these replace the placement from the template's data.
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    context.ResolveReferences();
    return object;
}

}  // namespace engine
