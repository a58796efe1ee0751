/*
 * Runs the part of a power-up's life that the kinds share: sound and effect at the start, the
 * clock while it runs, cleanup at the end. CommonStart can be suspended while SpawnEffect waits
 * for the effect, and a kind applies its own change only once it returns true. Tick merely marks
 * the power-up as out of time; the caller sees that through active() and calls Ended. The effect's
 * handle passes from SpawnEffect to Ended, which releases it.
 */
#include "game/runner/consumables/Consumable.h"

#include <exception>

#include "engine/animation/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"

namespace game {

bool Consumable::CanBeUsed(CharacterInputController& /*controller*/) {
    return true;
}

engine::Task<void> Consumable::Started(CharacterInputController* controller) {
    co_await CommonStart(controller);
}

engine::Task<bool> Consumable::CommonStart(CharacterInputController* controller) {
    m_SinceStart = 0.0f;
    if (activatedSound != nullptr) {
        if (engine::AudioSource* source = controller->powerupSource.Get()) {
            source->SetClip(activatedSound);
            source->Play();
        }
    }
    // An empty or unknown address only skips the effect, and the start still succeeds. An effect
    // that is found but fails to load makes the start return false, with OnStarted not raised.
    if (!ActivatedParticleReference.empty() && engine::Addressables::HasKey(ActivatedParticleReference)) {
        const bool spawned = co_await SpawnEffect(controller);
        if (!spawned) {
            co_return false;
        }
    }
    OnStarted.Invoke();
    co_return true;
}

engine::Task<bool> Consumable::SpawnEffect(CharacterInputController* controller) {
    // The wait may outlive this power-up (released at death meanwhile): only the handle in
    // the frame may be touched until `self` says it is still here.
    engine::Ref<Consumable> self(this);
    engine::AddressableHandle handle = engine::Addressables::InstantiateAsync(ActivatedParticleReference);
    std::exception_ptr failure;
    // The exception is kept rather than handled in the catch block, so that the check on `self`
    // comes first for both outcomes.
    try {
        co_await handle.Completion();
    } catch (...) {
        failure = std::current_exception();
    }
    // The handle was not yet stored in the member, so Ended could not have released it.
    if (!self) {
        engine::Addressables::Release(handle);
        co_return false;
    }
    if (failure != nullptr || !handle.Instance()) {
        engine::Log::Warning("Unable to load effect " + ActivatedParticleReference + ".");
        co_return false;
    }
    _spawnedVFXHandle = handle;
    _spawnedVFX = handle.Instance();
    AttachEffect(*controller, *_spawnedVFX);
    co_return true;
}

// The effect hangs from the named bone if there is one, else from the collider's transform. A bone
// that is not found costs a warning, not the effect.
void Consumable::AttachEffect(CharacterInputController& controller, engine::SceneObject& effect) {
    engine::Transform* parent = nullptr;
    if (CharacterCollider* collider = controller.characterCollider.Get()) {
        parent = &collider->GetTransform();
    }
    if (!_boneAttachment.empty()) {
        Character* character = controller.character.Get();
        engine::Animator* animator = character != nullptr ? character->animator.Get() : nullptr;
        engine::Transform* bone = animator != nullptr ? animator->GetTransform().Find(_boneAttachment) : nullptr;
        if (bone == nullptr) {
            engine::Log::Warning("Consumable: no bone '" + _boneAttachment + "' below the character's animator");
        } else {
            parent = bone;
        }
    }
    effect.GetTransform().SetParent(parent, false);
    effect.GetTransform().SetLocalPosition(engine::Vector3{});
}

void Consumable::Tick(CharacterInputController& /*controller*/) {
    m_SinceStart += engine::Time::DeltaTime();
    // The limit is compared afresh at each tick, so raising duration stretches a running power-up:
    // going from 5 to 8 adds three seconds. A duration of 0 ends at the first tick.
    if (duration <= m_SinceStart) {
        m_Active = false;
    }
}

void Consumable::Ended(CharacterInputController& controller) {
    if (_spawnedVFXHandle.IsValid()) {
        engine::Addressables::Release(_spawnedVFXHandle);
    }
    _spawnedVFXHandle = engine::AddressableHandle();
    _spawnedVFX.Reset();
    if (engine::AudioSource* source = controller.powerupSource.Get()) {
        // Another power-up may have put its own clip on the shared source since, so only a clip of
        // this one is stopped.
        if (activatedSound != nullptr && source->Clip() == activatedSound) {
            source->Stop();
        }
        // The last power-up still running with a sound of its own is the one heard.
        for (const engine::Ref<Consumable>& other : controller.consumables()) {
            // This power-up can still be in the list here; once its time is up active() is false,
            // so it does not pick its own sound again.
            if (other && other->active() && other->activatedSound != nullptr) {
                source->SetClip(other->activatedSound);
                source->Play();
            }
        }
    }
    // The kinds call this base method before undoing their own change, so listeners hear of the
    // end while that change still applies.
    OnFinished.Invoke();
}

void Consumable::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Consumable>("Consumable")
        .Field("_name", &Consumable::_name)
        .Field("_description", &Consumable::_description)
        .Field("duration", &Consumable::duration)
        .Field("icon", &Consumable::icon)
        .Field("activatedSound", &Consumable::activatedSound)
        .Field("ActivatedParticleReference", &Consumable::ActivatedParticleReference)
        .Field("_boneAttachment", &Consumable::_boneAttachment)
        .Field("canBeSpawned", &Consumable::canBeSpawned)
        .Field("_softCurrencyCost", &Consumable::_softCurrencyCost)
        .Field("_hardCurrencyCost", &Consumable::_hardCurrencyCost)
        .Field("_rewardedAd", &Consumable::_rewardedAd);
}

}  // namespace game
