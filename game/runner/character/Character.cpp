/*
 * Shows the accessory the profile has chosen, feeds the run speed to the animator and describes
 * the component to the type registry. The methods share no changing state: each reads the
 * registered references, skips the ones that are empty and acts at once.
 */
#include "game/runner/character/Character.h"

#include <algorithm>
#include <cstddef>

#include "engine/animation/Animator.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/CharacterAccessories.h"

namespace game {

namespace {
constexpr int _speedHash = engine::Animator::StringToHash("Speed");
}

void Character::SetupAccessory(int /*accessory*/) {
    const PlayerData* profile = PlayerData::instance();
    // Without a profile the choice is -1, which equals no index, so each accessory is hidden.
    const int used = profile != nullptr ? profile->usedAccessory : -1;
    for (std::size_t i = 0; i < accessories.size(); ++i) {
        if (CharacterAccessories* accessory = accessories[i].Get()) {
            accessory->GetSceneObject().SetActive(static_cast<int>(i) == used);
        }
    }
}

void Character::SpeedChanged(float speed, float minSpeed, float maxSpeed, float minimumSpeedInAnimator,
                             float maximumSpeedInAnimator) {
    engine::Animator* target = animator.Get();
    if (target == nullptr) {
        return;
    }
    // An empty range would divide 0 by 0; a speed at its top is then simply at the maximum.
    const float range = maxSpeed - minSpeed;
    // With speeds 10 to 30 and an animator range of 1 to 2, a speed of 15 gives t = 0.25 and the
    // animator gets 1.25.
    const float t = range > 0.0f ? std::clamp((speed - minSpeed) / range, 0.0f, 1.0f) : (speed >= maxSpeed ? 1.0f : 0.0f);
    target->SetFloat(_speedHash, minimumSpeedInAnimator + (maximumSpeedInAnimator - minimumSpeedInAnimator) * t);
}

void Character::RegisterType() {
    using engine::TypeBuilder;
    // The strings are keys in scene data, so a renamed member must keep its string.
    TypeBuilder<Character>("Character")
        .Field("characterName", &Character::characterName)
        .Field("cost", &Character::cost)
        .Field("premiumCost", &Character::premiumCost)
        .Field("accessories", &Character::accessories)
        .Field("animator", &Character::animator)
        .Field("icon", &Character::icon)
        .Field("powerUpEffect", &Character::powerUpEffect)
        .Field("powerUpdDuration", &Character::powerUpdDuration)
        .Field("powerUpCooldown", &Character::powerUpCooldown)
        .Field("jumpSound", &Character::jumpSound)
        .Field("hitSound", &Character::hitSound)
        .Field("deathSound", &Character::deathSound)
        .Field("Description", &Character::Description);
}

}  // namespace game
