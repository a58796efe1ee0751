#pragma once
// PlayAnimatorOnTrigger: fires the animator trigger "Play" when the runner enters its trigger.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

void RegisterGameTypes();

class PlayAnimatorOnTrigger : public engine::Component {
protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend void RegisterGameTypes();

    static constexpr int s_PlayHash = engine::Animator::StringToHash("Play");

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
