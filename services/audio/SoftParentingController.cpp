/*
 * Creates a scene object carrying one SoftParenting and keeps a Ref to it, which reads null once
 * the component is gone. Dispose resets that Ref, so a second call, such as the destructor's, does
 * nothing.
 */
#include "services/audio/SoftParentingController.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace audio {

SoftParentingController::SoftParentingController() {
    engine::SceneObject& object = engine::SceneObject::Create("[AudioSystem] SoftParenting");
    engine::SceneManager::DontDestroyOnLoad(object);
    _softParent = engine::Ref<SoftParenting>(&object.AddComponent<SoftParenting>());
}

SoftParentingController::~SoftParentingController() { Dispose(); }

void SoftParentingController::Dispose() {
    if (SoftParenting* parent = _softParent.Get()) {
        parent->ClearAll();
        engine::Destroy(parent->GetSceneObject());
    }
    _softParent = {};
}

}  // namespace audio
