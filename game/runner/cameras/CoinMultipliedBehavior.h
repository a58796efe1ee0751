#pragma once
// CoinMultipliedBehavior: shows on a coin whether coins count double right now, through the
// animator integer "Change" (1 normal, 2 doubled), following the collider's bonus events.

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CharacterCollider;

class CoinMultipliedBehavior : public engine::Component {
public:
    static constexpr int CHANGE_HASH = engine::Animator::StringToHash("Change");

    // Called for every pooled coin the track places.
    void WatchForMultiplierBonus(CharacterCollider& character);

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    void SetChange(int value);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<CharacterCollider> _characterCollider;
    bool _initialized = false;
    engine::EventId _startedHandler = 0;
    engine::EventId _endedHandler = 0;
};

}  // namespace game
