#include "engine/render/Camera.h"

#include "engine/scene/SceneManager.h"

namespace engine {

Camera* Camera::Main() {
    for (Camera* camera : SceneManager::FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->GetSceneObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
