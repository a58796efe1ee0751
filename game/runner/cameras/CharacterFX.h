#pragma once
// CharacterFX: the burst shown on the runner each time it picks up a coin.

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"

namespace game {

class CharacterFX : public engine::Component {
public:
    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static engine::Task<void> DestroyAfter(engine::Ref<engine::SceneObject> effect, int milliseconds);

    std::shared_ptr<engine::Template> coinFx;
    engine::Ref<engine::SceneObject> coinSpawnPoint;
    std::shared_ptr<engine::AnimationClip> clip;
    float destroyDelay = 0.0f;
};

}  // namespace game
