#pragma once
// PlayAnimatorOnTrigger: fires the animator trigger "Play" when the runner enters its trigger.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class PlayAnimatorOnTrigger : public engine::Component {
public:
    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static constexpr int s_PlayHash = engine::Animator::StringToHash("Play");

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
