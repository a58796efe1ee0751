#pragma once
// Consumable: a timed power-up. The same templates are track pickups, shop boosters carried
// into a run and the characters' abilities. The controller starts an instance (inactive,
// parented under it) and runs its start routine; the run state ticks it every frame and ends
// it in the frame its time runs out. Each kind adds its effect after the common start and
// undoes it after the common end.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/AddressableHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "game/runner/consumables/ConsumableType.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

class CharacterInputController;

class Consumable : public engine::Component {
public:
    using ConsumableType = game::ConsumableType;

    virtual ConsumableType Type() const = 0;
    virtual bool CanBeUsed(CharacterInputController& controller);
    // Run by the controller as one of its routines; `controller` outlives it.
    virtual engine::Task<void> Started(CharacterInputController* controller);
    virtual void Tick(CharacterInputController& controller);
    virtual void Ended(CharacterInputController& controller);

    void ResetTime() { m_SinceStart = 0.0f; }

    std::string Name() const { return _name.Localize(); }
    std::string Description() const { return _description.Localize(); }
    bool active() const { return m_Active; }
    float timeActive() const { return m_SinceStart; }
    std::int32_t Price() const { return _softCurrencyCost; }
    std::int32_t PremiumCost() const { return _hardCurrencyCost; }
    // The ad location of the shop's watch-an-ad offer, by name; the ads subsystem resolves it.
    const std::string& RewardedAd() const { return _rewardedAd; }

    LocalizationKey _name;
    LocalizationKey _description;
    float duration = 0.0f;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::AudioClip> activatedSound;
    // Address of an effect template; empty for none.
    std::string ActivatedParticleReference;
    std::string _boneAttachment;
    bool canBeSpawned = true;
    std::int32_t _softCurrencyCost = 0;
    std::int32_t _hardCurrencyCost = 0;
    std::string _rewardedAd;

    engine::Event<> OnStarted;
    engine::Event<> OnFinished;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    // The start every kind shares. False when the power-up went away or its effect failed to
    // load meanwhile: the kind must then not apply its effect.
    engine::Task<bool> CommonStart(CharacterInputController* controller);

    bool m_Active = true;
    float m_SinceStart = 0.0f;
    engine::Ref<engine::SceneObject> _spawnedVFX;

private:
    engine::Task<bool> SpawnEffect(CharacterInputController* controller);
    void AttachEffect(CharacterInputController& controller, engine::SceneObject& effect);

    engine::AddressableHandle _spawnedVFXHandle;
};

}  // namespace game
