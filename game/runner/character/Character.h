#pragma once
// Character: the component on a character template: the runner's model with its animator, its
// accessories, its sounds, its shop prices and its own ability, a power-up template with a
// duration and a cool-down.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"  // complete for the registry's reference field
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CharacterAccessories;

class Character : public engine::Component {
public:
    // Shows exactly the accessory at the profile's `usedAccessory`; the argument is what the
    // caller believes it to be, and the profile decides.
    void SetupAccessory(int accessory);
    // Maps the run speed onto the animator's "Speed" range, clamped at both ends.
    void SpeedChanged(float speed, float minSpeed, float maxSpeed, float minimumSpeedInAnimator,
                      float maximumSpeedInAnimator);

    std::string characterName;
    std::int32_t cost = 0;
    std::int32_t premiumCost = 0;
    std::vector<engine::Ref<CharacterAccessories>> accessories;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::Sprite> icon;
    // A template whose root carries a Consumable; none for a character without an ability.
    std::shared_ptr<engine::Template> powerUpEffect;
    float powerUpdDuration = 0.0f;
    float powerUpCooldown = 0.0f;
    std::shared_ptr<engine::AudioClip> jumpSound;
    std::shared_ptr<engine::AudioClip> hitSound;
    std::shared_ptr<engine::AudioClip> deathSound;
    std::string Description;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
