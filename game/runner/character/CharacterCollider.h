#pragma once
// CharacterCollider: the trigger box of the running character. By the layer of what it
// enters it pays coins and premium currency into the wallet, starts power-ups, or takes an
// obstacle hit: the run slows, the hit is judged fatal or not, a life goes through the Hit
// event, the character blinks while protected, and at death it stops and the "death" event
// goes out. It also pulls magnet-caught coins in, ramps the coin pitch, recomputes the coin
// multiplier every frame and shrinks while the character slides.
//
// Protection against obstacles has three independent sources: timers (after a hit, after a
// second chance, on landing from a flight), power-ups that hold it while they run, and the
// explicit switch. One of them ending never lifts what another still gives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "game/runner/cameras/CharacterCamera.h"
#include "game/runner/track/ModifierChain.h"

namespace engine {
class AudioSource;
class BoxCollider;
}  // namespace engine

namespace game {

class CharacterInputController;

class CharacterCollider : public engine::Component {
public:
    static constexpr float k_MagnetSpeed = 10.0f;
    static constexpr int k_CoinsLayerIndex = 8;
    static constexpr int k_ObstacleLayerIndex = 9;
    static constexpr int k_PowerupLayerIndex = 10;
    static constexpr float k_DefaultInvinsibleTime = 2.0f;
    static constexpr float k_BlinkPeriod = 0.1f;

    void Init();
    void Slide(bool sliding);
    // Protection for `timer` seconds, blinking.
    void SetInvincible(float timer);
    void SetInvincibleExplicit(bool invincible) { m_Invincible = invincible; }
    // A power-up's hold on protection, taken at its start and given back at its end.
    void HoldPowerUpInvincibility();
    void ReleasePowerUpInvincibility();
    bool IsInvincible() const { return m_Invincible || _invincibleTimers > 0 || _powerUpInvincibility > 0; }
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch);

    virtual void MultiplierBonusStarted();
    virtual void MultiplierBonusEnded();

    std::int32_t CoinsMultiplier() const { return _coinsMultiplier; }
    bool tutorialHitObstacle() const { return m_TutorialHitObstacle; }
    void SetTutorialHitObstacle(bool value) { m_TutorialHitObstacle = value; }
    engine::BoxCollider* collider() const { return m_Collider.Get(); }
    engine::AudioSource* audio() const { return m_Audio.Get(); }
    float CoinPitch() const { return _coinPitch; }

    engine::Ref<CharacterInputController> controller;
    engine::Ref<engine::SceneObject> _koVFX;
    std::string _koParticleParentPath;
    float _koParticleHitPeriod = 0.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> coinSound;
    std::shared_ptr<engine::AudioClip> premiumSound;
    std::vector<std::shared_ptr<engine::AudioClip>> _hitObstacleSound;
    float _coinCollectPitchGain = 0.0f;
    float _coinCollectPitchLoss = 0.0f;
    float _coinCollectMaxPitch = 0.0f;

    // Coins a magnet holds at once: a query finds at most 20, and a few queries' worth follow.
    static constexpr std::size_t kMagnetCoinsReserved = 64;
    std::vector<engine::Ref<engine::SceneObject>> magnetCoins;
    ModifierChain CoinsMultiplierModifier;
    engine::Ref<CharacterCamera> _characterCamera;

    engine::Event<> OnMultiplierBonusStarted;
    engine::Event<> OnMultiplierBonusEnded;
    engine::Event<bool> Hit;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void CollectCoin(engine::SceneObject& coin);
    void CollectPowerUp(engine::SceneObject& powerUp);
    void HitObstacle(engine::Collider& other);
    void Die(bool fatal, const std::string& obstacleType);
    void PullMagnetCoins();
    class TimerCount;
    static engine::Task<void> InvincibleTimer(engine::Ref<CharacterCollider> self, float timer, int generation);
    static engine::Task<void> HitParticle(engine::Ref<CharacterCollider> self);
    std::shared_ptr<engine::AudioClip> RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const;

    bool m_TutorialHitObstacle = false;
    bool m_Invincible = false;
    int _invincibleTimers = 0;
    int _powerUpInvincibility = 0;
    // Bumped by Init, so that timers of an earlier run or chance stop at their next step.
    int _invincibleGeneration = 0;
    std::int32_t _coinsMultiplier = 1;
    engine::Ref<engine::BoxCollider> m_Collider;
    engine::Ref<engine::AudioSource> m_Audio;
    engine::Vector3 k_SlidingColliderScale{1.0f, 0.5f, 1.0f};
    engine::Vector3 k_NotSlidingColliderScale{1.0f, 2.0f, 1.0f};
    float _coinPitch = 0.75f;
};

}  // namespace game
