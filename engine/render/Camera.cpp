/*
 * Looks up the main camera in the scene and lists the camera's fields for the type registry.
 */
#include "engine/render/Camera.h"

#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

Camera* Camera::Main() {
    // Searched anew on each call, so a changed tag or enabled state shows at the next one.
    for (Camera* camera : SceneManager::FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->GetSceneObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::RegisterType() {
    TypeBuilder<Camera>("Camera")
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor);
}

}  // namespace engine
