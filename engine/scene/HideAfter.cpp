/*
 * Sums frame time while enabled and deactivates the object once the limit is reached.
 */
#include "engine/scene/HideAfter.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

// Without the reset, an object shown again would hide at its first Update.
void HideAfter::OnEnable() { _shownFor = 0.0f; }

void HideAfter::Update() {
    _shownFor += Time::DeltaTime();
    if (_shownFor >= seconds) {
        GetSceneObject().SetActive(false);
    }
}

void HideAfter::RegisterType() {
    TypeBuilder<HideAfter>("HideAfter").Field("seconds", &HideAfter::seconds);
}

}  // namespace engine
