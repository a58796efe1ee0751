#pragma once
// CharacterFX: the burst shown on the runner each time it picks up a coin.

#include <memory>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Task.h"
#include "engine/Template.h"

namespace game {

void RegisterGameTypes();

class CharacterFX : public engine::Component {
protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend void RegisterGameTypes();

    static engine::Task<void> DestroyAfter(engine::Ref<engine::SceneObject> effect, int milliseconds);

    std::shared_ptr<engine::Template> coinFx;
    engine::Ref<engine::SceneObject> coinSpawnPoint;
    std::shared_ptr<engine::AnimationClip> clip;
    float destroyDelay = 0.0f;
};

}  // namespace game
