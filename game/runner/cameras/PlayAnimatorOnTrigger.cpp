#include "game/runner/cameras/PlayAnimatorOnTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

void PlayAnimatorOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("Player") && animator) {
        animator->SetTrigger(s_PlayHash);
    }
}

}  // namespace game
