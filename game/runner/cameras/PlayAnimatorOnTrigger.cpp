/*
 * Passes a trigger contact on to an animator, but only for objects tagged "Player".
 */
#include "game/runner/cameras/PlayAnimatorOnTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void PlayAnimatorOnTrigger::OnTriggerEnter(engine::Collider& other) {
    // The animator is optional: without one the contact does nothing.
    if (other.GetSceneObject().CompareTag("Player") && animator) {
        animator->SetTrigger(s_PlayHash);
    }
}

void PlayAnimatorOnTrigger::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<PlayAnimatorOnTrigger>("PlayAnimatorOnTrigger").Field("animator", &PlayAnimatorOnTrigger::animator);
}

}  // namespace game
