/*
 * On contact with a coin, creates the effect at the spawn point and hands it to a detached task
 * that destroys it once its time is up.
 */
#include "game/runner/cameras/CharacterFX.h"

#include "engine/physics/Collider.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void CharacterFX::OnTriggerEnter(engine::Collider& other) {
    // Anything but a coin is ignored, and so is a coin when the effect or its spawn point is not
    // set.
    if (!other.GetSceneObject().CompareTag("Coin") || coinFx == nullptr || !coinSpawnPoint) {
        return;
    }
    engine::SceneObject& effect = coinFx->Instantiate(&coinSpawnPoint->GetTransform());
    // Without a clip only the delay counts. A clip of 1.5 s and a delay of 0.5 s give 2000 ms.
    float seconds = (clip != nullptr ? clip->length : 0.0f) + destroyDelay;
    // Not a routine of this component: the effect goes away even if the runner is switched off.
    DestroyAfter(&effect, static_cast<int>(seconds * 1000.0f)).Forget();
}

engine::Task<void> CharacterFX::DestroyAfter(engine::Ref<engine::SceneObject> effect, int milliseconds) {
    co_await engine::Delay(milliseconds);
    // The effect may already be gone after the wait, for instance along with its scene.
    if (effect) {
        engine::Destroy(*effect);
    }
}

void CharacterFX::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CharacterFX>("CharacterFX")
        .Field("coinFx", &CharacterFX::coinFx)
        .Field("coinSpawnPoint", &CharacterFX::coinSpawnPoint)
        .Field("clip", &CharacterFX::clip)
        .Field("destroyDelay", &CharacterFX::destroyDelay);
}

}  // namespace game
