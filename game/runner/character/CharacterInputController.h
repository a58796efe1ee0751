#pragma once
// CharacterInputController: the player's side of a run. It reads one-finger swipes and the
// arrow keys, moves the character between three lanes, makes it jump and slide for a fixed
// stretch of track (not a fixed time), lets it fly when a power-up asks, keeps the ability's
// cool-down, starts power-ups and the carried booster, counts the run's coins and premium
// currency, and keeps a blob shadow under the character. The track manager moves this object
// along the track and drives the run's lifecycle (Init, Begin, StartRunning, ... End).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "game/runner/cameras/CharacterCamera.h"
#include "game/runner/cameras/CharacterCameraAnchor.h"
#include "game/runner/consumables/ConsumableType.h"
#include "game/runner/lives/CharacterLife.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class Character;
class CharacterCollider;
class Consumable;
class TrackManager;

class CharacterInputController : public engine::Component {
public:
    enum class FlyState : std::int32_t { NotFlying = 0, Flying = 1, Landing = 2 };

    static constexpr int k_StartingLane = 1;
    static constexpr float k_GroundingSpeed = 80.0f;
    static constexpr float k_ShadowRaycastDistance = 100.0f;
    static constexpr float k_ShadowGroundOffset = 0.01f;
    static constexpr float k_TrackSpeedToJumpAnimSpeedRatio = 0.6f;
    // A move needs more than this share of the screen width.
    static constexpr float k_SwipeThreshold = 0.01f;

    CharacterInputController();

    void Init();
    void Begin();
    void End();
    void CleanConsumable();
    void StartRunning();
    void StartMoving();
    void StopMoving();
    void Pause();
    void Resume();

    void Jump();
    void Slide();
    void ChangeLane(int direction);
    void StopJumping();
    void StopSliding();
    void Fly(float height);
    void StopFlying();

    // Whether the tutorial lets the move of `tutorialLevel` through (0 lane change, 1 jump,
    // 2 slide); always true outside a tutorial run.
    bool TutorialMoveCheck(int tutorialLevel);

    void UseConsumable(Consumable& c);
    void UsePowerUp();
    void UseInventory();

    void CheatInvincible(bool invincible) { m_IsInvincible = invincible; }
    bool IsCheatInvincible() const { return m_IsInvincible; }

    std::int32_t coins() const { return m_Coins; }
    std::int32_t premium() const { return m_Premium; }
    // The run state ticks these and takes out the ones that ended.
    std::vector<engine::Ref<Consumable>>& consumables() { return m_ActiveConsumables; }
    const std::vector<engine::Ref<Consumable>>& consumables() const { return m_ActiveConsumables; }
    bool IsJumping() const { return _jumping; }
    bool IsSliding() const { return _sliding; }
    bool IsChangingLane() const { return _changingLane; }
    bool IsSuperJumping() const { return _jumping && jumpHeight > _originalJumpHeight + 0.01f; }
    bool flying() const { return flyState != FlyState::NotFlying; }
    bool IsRunning() const { return m_IsRunning; }
    int CurrentLane() const { return m_CurrentLane; }
    engine::Vector3 TargetPosition() const { return m_TargetPosition; }
    float PowerUpCooldown() const { return armorPowerUpCooldown; }
    float PowerUpTotalCooldown() const;

    // Scene references and tuning.
    engine::Ref<TrackManager> trackManager;
    // Follows the character; its height follows the body while flying.
    engine::Ref<CharacterCameraAnchor> cameraAnchor;
    engine::Ref<Character> character;
    engine::Ref<CharacterCollider> characterCollider;
    engine::Ref<engine::SceneObject> blobShadow;
    std::shared_ptr<engine::AnimationClip> _rollAnimationClip;
    float laneChangeSpeed = 1.0f;
    engine::AnimationCurve _laneChangeEase;
    std::shared_ptr<engine::AnimationClip> _laneChangeClip;
    float _laneChangeOvershoot = 1.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> _changeLaneSound;
    // The carried booster (inactive), set by the loadout; none without one.
    engine::Ref<Consumable> inventory;
    std::array<bool, 4> releaseInput{};
    float jumpLength = 2.0f;
    float jumpHeight = 1.2f;
    engine::AnimationCurve jumpCurve;
    bool jumpHeightTotalControl = false;
    float slideLength = 2.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> slideSound;
    std::shared_ptr<engine::AudioClip> _superJumpSound;
    std::shared_ptr<engine::AudioClip> powerUpUseSound;
    engine::Ref<engine::AudioSource> powerupSource;
    engine::Ref<engine::SceneObject> _superJumpVFX;
    float _superJumpVFXPeriod = 0.0f;
    engine::Ref<engine::SceneObject> _cooldownFeedBack;
    engine::Ref<CharacterCamera> _camera;

    // Tutorial progress, driven by the tutorial run hook.
    std::int32_t currentTutorialLevel = 0;
    bool tutorialWaitingForValidation = false;

    // Run state, read and reset by the track manager and the collider.
    std::int32_t m_Coins = 0;
    std::int32_t m_Premium = 0;
    bool m_IsInvincible = false;
    bool FatalHit = false;
    FlyState flyState = FlyState::NotFlying;
    float armorPowerUpCooldown = 0.0f;
    CharacterLife LifeController;

    engine::Event<ConsumableType> PowerUpStarted;
    engine::Event<ConsumableType> PowerUpEnded;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadInput();
    void ReadSwipe();
    void ReadKeys();
    void CoolDown();
    void StepSlide();
    float StepJump(float goalY);
    void MoveBody(engine::Vector3 goal);
    void StepFlight();
    void PlaceShadow();
    void ReleaseAll(std::vector<engine::Ref<Consumable>>& list);
    engine::Animator* CharacterAnimator() const;
    void PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    static engine::Task<void> LaneAnimation(engine::Ref<CharacterInputController> self, int direction);
    static engine::Task<void> SuperJumpEffect(engine::Ref<CharacterInputController> self);

    std::vector<engine::Ref<Consumable>> m_ActiveConsumables;
    std::vector<engine::Ref<Consumable>> _accActiveConsumables;
    int m_ObstacleLayer = 0;
    bool m_IsRunning = false;
    float m_JumpStart = 0.0f;
    bool _jumping = false;
    bool _sliding = false;
    float m_SlideStart = 0.0f;
    bool _changingLane = false;
    engine::Ref<engine::AudioSource> m_Audio;
    int m_CurrentLane = k_StartingLane;
    engine::Vector3 m_TargetPosition;
    engine::Vector3 k_StartingPosition{0.0f, 0.0f, 2.0f};
    float _originalJumpHeight = 0.0f;
    bool _canUsePowerUp = true;
    engine::Vector2 m_StartingTouch;
    bool m_IsSwiping = false;
    engine::EventId _hitHandler = 0;
};

}  // namespace game
