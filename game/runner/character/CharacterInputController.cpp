/*
 * Runs the controller's life around a run and starts its power-ups. Init places the body and
 * equips LifeController, Begin readies one attempt, and the start, stop, pause and resume methods
 * switch m_IsRunning, which decides whether Update reads input. Ability and inventory booster both
 * go through UseConsumable, which lists them in m_ActiveConsumables. Begin moves that list aside,
 * and End finally ends whatever is in either list.
 */
#include "game/runner/character/CharacterInputController.h"

#include <string>
#include <typeinfo>  // the same kind of power-up is the same concrete class

#include "engine/animation/Animator.h"
#include "engine/assets/Addressables.h"  // dormant prototypes of templates
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/lives/RunBalance.h"
#include "game/runner/track/TrackManager.h"

namespace game {

namespace {

constexpr const char* k_RunBalanceKey = "balance/RunBalance";
constexpr int s_DeadHash = engine::Animator::StringToHash("Dead");
constexpr int s_RunStartHash = engine::Animator::StringToHash("runStart");
constexpr int s_MovingHash = engine::Animator::StringToHash("Moving");
constexpr int FATAL_HIT_HASH = engine::Animator::StringToHash("FatalHit");

}  // namespace

CharacterInputController::CharacterInputController() = default;

void CharacterInputController::Awake() {
    // Kept before anything can change jumpHeight, as Jump compares against it to recognise a super
    // jump.
    _originalJumpHeight = jumpHeight;
    m_Premium = 0;
    _sliding = false;
    m_SlideStart = 0.0f;
    m_IsRunning = false;
    if (CharacterCollider* collider = characterCollider.Get()) {
        // The handler captures this as a plain pointer, so its id is kept for OnDestroy to remove
        // it before the object goes away.
        _hitHandler = collider->Hit.Add([this](bool fatal) { LifeController.OnHit(fatal); });
    }
    // A magnet's coins fly in as this object's children: room for them, so catching allocates nothing.
    GetTransform().ReserveChildren(GetTransform().ChildCount() + CharacterCollider::kMagnetCoinsReserved);
}

void CharacterInputController::OnDestroy() {
    // The collider may be gone already, and an id of 0 means that nothing was subscribed. Clearing
    // the id makes a second call harmless.
    if (CharacterCollider* collider = characterCollider.Get(); collider != nullptr && _hitHandler != 0) {
        collider->Hit.Remove(_hitHandler);
    }
    _hitHandler = 0;
    LifeController.Dispose();
}

// Null when there is no character and also when the character has no animator, so callers need
// just one check.
engine::Animator* CharacterInputController::CharacterAnimator() const {
    Character* model = character.Get();
    return model != nullptr ? model->animator.Get() : nullptr;
}

float CharacterInputController::PowerUpTotalCooldown() const {
    const Character* model = character.Get();
    return model != nullptr ? model->powerUpCooldown : 0.0f;
}

// Puts controller and body back to the start and the middle lane. Both need it: the body carries
// its own local offset from lanes and jumps, which would otherwise remain after the controller has
// moved.
void CharacterInputController::Init() {
    GetTransform().SetPosition(k_StartingPosition);
    m_TargetPosition = engine::Vector3{};
    m_CurrentLane = k_StartingLane;
    TrackManager* track = trackManager.Get();
    if (CharacterCollider* collider = characterCollider.Get()) {
        collider->GetTransform().SetLocalPosition(engine::Vector3{});
        // Coins caught in an earlier run belong to that run's track.
        for (const engine::Ref<engine::SceneObject>& coin : collider->magnetCoins) {
            // A coin may have been destroyed since it was caught, so each Ref is tested before its
            // object is destroyed.
            if (coin) {
                engine::Destroy(*coin);
            }
        }
        collider->magnetCoins.clear();
    }
    std::shared_ptr<RunBalance> balance = track != nullptr ? track->RunBalance() : nullptr;
    if (balance == nullptr) {
        // A run without lives would end at its first frame.
        engine::Log::Warning(std::string("CharacterInputController: the track has no run balance; using ") +
                             k_RunBalanceKey);
        balance = engine::Assets::Load<RunBalance>(k_RunBalanceKey);
    }
    LifeController.Init(track, balance);
    m_Audio = GetComponent<engine::AudioSource>();
    // Turns the layer's index into a mask with that one bit set, the form PlaceShadow passes to
    // the raycast: index 8 gives 256.
    m_ObstacleLayer = 1 << engine::LayerMask::NameToLayer("Obstacle");
    // At zero, the next CoolDown that is not paused makes the ability usable again if it had been
    // spent.
    armorPowerUpCooldown = 0.0f;
    if (CharacterCamera* camera = _camera.Get()) {
        camera->ChangeLane(k_StartingLane);
    }
}

// Input stays shut here; StartRunning or StartMoving opens it. The swipe state is cleared as well,
// so a finger held since before cannot finish an old swipe in the new attempt.
void CharacterInputController::Begin() {
    FatalHit = false;
    m_IsRunning = false;
    m_IsSwiping = false;
    m_StartingTouch = engine::Vector2{};
    if (engine::Animator* animator = CharacterAnimator()) {
        animator->SetBool(s_DeadHash, false);
        animator->SetBool(FATAL_HIT_HASH, false);
    }
    const TrackManager* track = trackManager.Get();
    // The camera goes back to the middle only when there is no track or no attempt is counted yet.
    // m_CurrentLane is not touched here, so on later attempts the camera stays with the lane the
    // character is in.
    if (CharacterCamera* camera = _camera.Get(); camera != nullptr && (track == nullptr || track->Attempts() <= 0)) {
        camera->ChangeLane(k_StartingLane);
    }
    if (CharacterCollider* collider = characterCollider.Get()) {
        collider->Init();
    }
    // Power-ups still listed are set aside, not ended. UseConsumable then no longer finds them to
    // extend, while CleanConsumable still can end them. The copy has to come before the clear.
    _accActiveConsumables.insert(_accActiveConsumables.end(), m_ActiveConsumables.begin(), m_ActiveConsumables.end());
    m_ActiveConsumables.clear();
}

void CharacterInputController::End() {
    CleanConsumable();
}

void CharacterInputController::CleanConsumable() {
    ReleaseAll(m_ActiveConsumables);
    ReleaseAll(_accActiveConsumables);
}

void CharacterInputController::ReleaseAll(std::vector<engine::Ref<Consumable>>& list) {
    // Ended may look at the list (the power-up sound goes to the next one still running), so
    // the list stays whole until every entry has ended.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A copy of the entry together with an index loop, so both stay valid should Ended add to
        // the list and move its storage. Entries whose object is already gone are skipped.
        engine::Ref<Consumable> consumable = list[i];
        if (!consumable) {
            continue;
        }
        consumable->Ended(*this);
        engine::Destroy(consumable->GetSceneObject());
    }
    list.clear();
}

// Opens the input and also plays the start of the run, whereas StartMoving opens the input and
// leaves the animator as it is.
void CharacterInputController::StartRunning() {
    m_IsRunning = true;
    if (engine::Animator* animator = CharacterAnimator()) {
        animator->Play(s_RunStartHash);
        animator->SetBool(s_MovingHash, true);
    }
}

void CharacterInputController::StartMoving() {
    m_IsRunning = true;
}

// Stops the track and the moving animation along with the input; Pause leaves both of those alone.
void CharacterInputController::StopMoving() {
    m_IsRunning = false;
    m_IsSwiping = false;
    if (TrackManager* track = trackManager.Get()) {
        track->StopMove();
    }
    if (engine::Animator* animator = CharacterAnimator()) {
        animator->SetBool(s_MovingHash, false);
    }
}

// Does nothing in the tutorial, so input stays open there and a swipe in progress survives.
void CharacterInputController::Pause() {
    const TrackManager* track = trackManager.Get();
    if (track != nullptr && track->IsTutorial()) {
        return;
    }
    m_IsSwiping = false;
    m_IsRunning = false;
}

void CharacterInputController::Resume() {
    const TrackManager* track = trackManager.Get();
    if (track == nullptr || !track->IsTutorial()) {
        // Outside the tutorial Pause has already dropped the swipe, so its starting point is
        // cleared too and a new touch has to begin. In the tutorial the running swipe keeps its
        // starting point.
        m_StartingTouch = engine::Vector2{};
    }
    m_IsRunning = true;
}

// Tells whether a move is allowed: 0 for a lane change, 1 for a jump, 2 for a slide. Outside the
// tutorial it is always true. At tutorial level 1 with releaseInput[1] set, moves 0 and 1 pass and
// 2 is refused. Each call also writes tutorialWaitingForValidation, even outside the tutorial, so
// it is not a plain query.
bool CharacterInputController::TutorialMoveCheck(int tutorialLevel) {
    tutorialWaitingForValidation = tutorialLevel != currentTutorialLevel;
    const TrackManager* track = TrackManager::Instance();
    if (track == nullptr || !track->IsTutorial()) {
        return true;
    }
    // A level with no entry in releaseInput allows no move and keeps the index below within range.
    if (currentTutorialLevel < 0 || currentTutorialLevel >= static_cast<int>(releaseInput.size())) {
        return false;
    }
    return currentTutorialLevel >= tutorialLevel && releaseInput[static_cast<std::size_t>(currentTutorialLevel)];
}

// Takes over an instance in the scene, not a prototype: c is either started and listed, or
// destroyed here. The caller must not rely on c afterwards.
void CharacterInputController::UseConsumable(Consumable& c) {
    if (CharacterCollider* collider = characterCollider.Get()) {
        if (engine::AudioSource* audio = collider->audio()) {
            audio->PlayOneShot(powerUpUseSound);
        }
    }
    // A second power-up of the same concrete class extends the running one: 10 left in duration
    // plus 5 gives 15. The newcomer is then destroyed without having started, so no second started
    // or ended event goes out. The test against &c keeps a power-up from merging with itself.
    for (const engine::Ref<Consumable>& entry : m_ActiveConsumables) {
        Consumable* running = entry.Get();
        if (running != nullptr && running != &c && typeid(*running) == typeid(c)) {
            running->duration += c.duration;
            engine::Destroy(c.GetSceneObject());
            return;
        }
    }
    // Held by value, so the handlers do not have to reach into c when they run.
    const ConsumableType type = c.Type();
    c.OnStarted.Add([this, type] { PowerUpStarted.Invoke(type); });
    c.OnFinished.Add([this, type] { PowerUpEnded.Invoke(type); });
    c.GetTransform().SetParent(&GetTransform(), false);
    c.GetSceneObject().SetActive(false);
    // Listed before Started begins, so code that runs from there already finds it among the active
    // ones.
    m_ActiveConsumables.emplace_back(&c);
    StartRoutine(c.Started(this));
}

void CharacterInputController::UsePowerUp() {
    Character* model = character.Get();
    if (model == nullptr || model->powerUpEffect == nullptr || !_canUsePowerUp) {
        return;
    }
    // The prototype answers CanBeUsed before anything is instantiated, so a refusal costs neither
    // a copy nor the cool-down.
    Consumable* effect = engine::Addressables::Prototype(model->powerUpEffect).GetComponent<Consumable>();
    if (effect == nullptr) {
        engine::Log::Warning("CharacterInputController: the ability of " + model->characterName +
                             " carries no Consumable");
        return;
    }
    if (!effect->CanBeUsed(*this)) {
        return;
    }
    _canUsePowerUp = false;
    engine::SceneObject& copy = model->powerUpEffect->Instantiate();
    copy.SetActive(false);
    Consumable* ability = copy.GetComponent<Consumable>();
    // The character's own duration replaces the template's. If the same kind is already running,
    // this is the amount UseConsumable adds to it.
    ability->duration = model->powerUpdDuration;
    UseConsumable(*ability);
    // Counted from the moment of use, not from the end of the effect, so a long ability uses up
    // part of its own cool-down.
    armorPowerUpCooldown = model->powerUpCooldown;
}

// Every refusal returns before the slot or the profile is changed, so the booster stays available
// for another try.
void CharacterInputController::UseInventory() {
    Consumable* booster = inventory.Get();
    if (booster == nullptr || !booster->CanBeUsed(*this)) {
        return;
    }
    const ConsumableType type = booster->Type();
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        engine::Log::Warning("CharacterInputController: no profile to take the booster from; it is not used");
        return;
    }
    // Only a booster the profile really holds, and gives up, may start.
    auto owned = profile->consumables.find(type);
    if (owned == profile->consumables.end() || owned->second <= 0) {
        engine::Log::Warning("CharacterInputController: no booster of type " + std::to_string(static_cast<int>(type)) +
                             " is owned; it is not used");
        return;
    }
    // The profile pays and the slot is emptied before the effect starts, so one booster cannot be
    // used twice. The pointer fetched at the top still reaches the object after the slot is reset.
    profile->Consume(type);
    inventory.Reset();
    UseConsumable(*booster);
}

// Lists the members that can be set by name from data. The strings are what the data refers to, so
// changing one cuts off the values stored under it. Run state such as m_CurrentLane is left out
// and is set up in code.
void CharacterInputController::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CharacterInputController>("CharacterInputController")
        .Field("trackManager", &CharacterInputController::trackManager)
        .Field("cameraAnchor", &CharacterInputController::cameraAnchor)
        .Field("character", &CharacterInputController::character)
        .Field("characterCollider", &CharacterInputController::characterCollider)
        .Field("blobShadow", &CharacterInputController::blobShadow)
        .Field("_rollAnimationClip", &CharacterInputController::_rollAnimationClip)
        .Field("laneChangeSpeed", &CharacterInputController::laneChangeSpeed)
        .Field("_laneChangeEase", &CharacterInputController::_laneChangeEase)
        .Field("_laneChangeClip", &CharacterInputController::_laneChangeClip)
        .Field("_laneChangeOvershoot", &CharacterInputController::_laneChangeOvershoot)
        .Field("_changeLaneSound", &CharacterInputController::_changeLaneSound)
        .Field("jumpLength", &CharacterInputController::jumpLength)
        .Field("jumpHeight", &CharacterInputController::jumpHeight)
        .Field("jumpCurve", &CharacterInputController::jumpCurve)
        .Field("jumpHeightTotalControl", &CharacterInputController::jumpHeightTotalControl)
        .Field("slideLength", &CharacterInputController::slideLength)
        .Field("slideSound", &CharacterInputController::slideSound)
        .Field("_superJumpSound", &CharacterInputController::_superJumpSound)
        .Field("powerUpUseSound", &CharacterInputController::powerUpUseSound)
        .Field("powerupSource", &CharacterInputController::powerupSource)
        .Field("_superJumpVFX", &CharacterInputController::_superJumpVFX)
        .Field("_superJumpVFXPeriod", &CharacterInputController::_superJumpVFXPeriod)
        .Field("_cooldownFeedBack", &CharacterInputController::_cooldownFeedBack)
        .Field("_camera", &CharacterInputController::_camera);
}

}  // namespace game
