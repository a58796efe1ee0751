/*
 * Turns trigger contacts into coins, power-ups or obstacle hits, and keeps the counters that
 * decide whether a hit counts. OnTriggerEnter picks the path by layer; an obstacle hit then either
 * ends in Die or starts a blinking protection timer. Update runs beside this, moving magnet coins
 * and refreshing the multiplier that the next coin will pay. Init must run once the controller has
 * its character, since the knock-out effect follows a transform of that character's animator. It
 * also starts a new generation, which cuts off timers still running from before.
 */
#include "game/runner/character/CharacterCollider.h"

#include <algorithm>
#include <memory>

#include "analytics/game/DeathEvent.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/gameutils/FollowTransform.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/GameState.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/character/Coin.h"
#include "game/runner/character/FatalHitRule.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/obstacles/Obstacle.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

namespace {

constexpr int s_HitHash = engine::Animator::StringToHash("Hit");

// The id is looked up on the first call and kept, so no lookup runs during static initialisation.
int BlinkingValueId() {
    static const int id = engine::Shader::PropertyToID("_BlinkingValue");
    return id;
}

engine::Vector3 Scaled(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3{a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

void CharacterCollider::Awake() {
    m_Collider = GetComponent<engine::BoxCollider>();
    m_Audio = GetComponent<engine::AudioSource>();
    // Room for the coins a magnet pulls at once, so that catching them allocates nothing.
    magnetCoins.reserve(kMagnetCoinsReserved);
}

void CharacterCollider::Init() {
    if (engine::SceneObject* ko = _koVFX.Get()) {
        ko->SetActive(false);
        CharacterInputController* owner = controller.Get();
        Character* character = owner != nullptr ? owner->character.Get() : nullptr;
        engine::Animator* animator = character != nullptr ? character->animator.Get() : nullptr;
        auto* follow = ko->GetComponent<foundation::FollowTransform>();
        // If a link from controller to animator is missing, the effect keeps the target it had.
        if (animator != nullptr && follow != nullptr) {
            follow->SetTarget(animator->GetTransform().Find(_koParticleParentPath));
        }
    }
    BlinkingValueId();
    m_Invincible = false;
    _invincibleTimers = 0;
    _powerUpInvincibility = 0;
    // The count was just zeroed, so older timers must not subtract from it later; the new
    // generation tells them apart.
    ++_invincibleGeneration;
    engine::Shader::SetGlobalFloat(BlinkingValueId(), 0.0f);
}

// Scales the box from its current size, so calls must alternate: a second `true` in a row would
// halve it again.
void CharacterCollider::Slide(bool sliding) {
    engine::BoxCollider* box = m_Collider.Get();
    if (box == nullptr) {
        return;
    }
    engine::Vector3 size = box->Size();
    engine::Vector3 center = box->Center();
    if (sliding) {
        size = Scaled(size, k_SlidingColliderScale);
        // The centre drops by half of the already halved height, which keeps the bottom in place:
        // height 2 at centre 1 becomes height 1 at centre 0.5, with the bottom still at 0.
        center.y += -0.5f * size.y;
    } else {
        // The reverse order matters here: the centre rises by half the slide height before the
        // size doubles, so 0.5 goes back to 1 and height 1 to 2.
        center.y += 0.5f * size.y;
        size = Scaled(size, k_NotSlidingColliderScale);
    }
    box->SetSize(size);
    box->SetCenter(center);
}

// Each call starts its own timer and leaves running ones alone, so overlapping calls protect until
// the last one ends. On an inactive component the call gives no protection.
void CharacterCollider::SetInvincible(float timer) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    StartRoutine(InvincibleTimer(engine::Ref<CharacterCollider>(this), timer, _invincibleGeneration));
}

// A count rather than a flag, so when two holders overlap, the first release takes 2 to 1 and
// protection stays.
void CharacterCollider::HoldPowerUpInvincibility() {
    ++_powerUpInvincibility;
}

void CharacterCollider::ReleasePowerUpInvincibility() {
    // Init may have zeroed the count while a power-up still held it. Its late release must stop at
    // 0, because -1 would cancel the next hold.
    _powerUpInvincibility = std::max(0, _powerUpInvincibility - 1);
}

void CharacterCollider::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    engine::AudioSource* source = m_Audio.Get();
    if (source == nullptr) {
        return;
    }
    // Pitch belongs to the source that coins and hits share, so it is set before each clip;
    // otherwise a hit would sound at the last coin's pitch.
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
}

void CharacterCollider::MultiplierBonusStarted() {
    OnMultiplierBonusStarted.Invoke();
}

void CharacterCollider::MultiplierBonusEnded() {
    OnMultiplierBonusEnded.Invoke();
}

void CharacterCollider::Update() {
    // Decay stops once the pitch is at or below 1, so the starting 0.75 is left alone until coins
    // raise it.
    if (_coinPitch > 1.0f) {
        _coinPitch -= engine::Time::DeltaTime() * _coinCollectPitchLoss;
    }
    PullMagnetCoins();
    // Recomputed from 1 each frame, so a modifier that has gone leaves no trace. A new modifier
    // affects coins only after the next Update.
    _coinsMultiplier = CoinsMultiplierModifier.Apply(1);
}

void CharacterCollider::PullMagnetCoins() {
    // Destroyed coins must go first, since the loop below dereferences each entry unchecked.
    std::erase_if(magnetCoins, [](const engine::Ref<engine::SceneObject>& coin) { return !coin; });
    const engine::Vector3 target = GetTransform().Position();
    // A distance per frame: 10 units a second over a 0.02 s frame moves a coin 0.2 units.
    const float step = k_MagnetSpeed * engine::Time::DeltaTime();
    for (const engine::Ref<engine::SceneObject>& coin : magnetCoins) {
        engine::Transform& t = coin->GetTransform();
        t.SetPosition(engine::Vector3::MoveTowards(t.Position(), target, step));
    }
}

void CharacterCollider::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.GetSceneObject();
    switch (object.Layer()) {
        case k_CoinsLayerIndex:
            CollectCoin(object);
            break;
        case k_PowerupLayerIndex:
            CollectPowerUp(object);
            break;
        case k_ObstacleLayerIndex:
            // The collider itself is passed on, not just its object, because the hit disables it.
            HitObstacle(other);
            break;
        default:
            break;
    }
}

void CharacterCollider::CollectCoin(engine::SceneObject& coin) {
    // A pooled coin is handed back rather than destroyed, so the sweep for dead references would
    // not drop it and the magnet would go on dragging it.
    std::erase(magnetCoins, engine::Ref<engine::SceneObject>(&coin));
    PlayerData* profile = PlayerData::instance();
    CharacterInputController* owner = controller.Get();
    const Coin* marker = coin.GetComponent<Coin>();
    if (marker != nullptr && marker->isPremium) {
        // Premium coins bypass the pool, the multiplier and the pitch ramp, and pay exactly 1.
        engine::Destroy(coin);
        if (profile != nullptr) {
            profile->wallet.SetPremia(profile->wallet.Premia() + 1);
        }
        if (owner != nullptr) {
            owner->m_Premium += 1;
        }
        PlayOneShot(premiumSound, 1.0f);
        return;
    }
    if (Coin::coinPool != nullptr) {
        Coin::coinPool->Free(coin);
    } else {
        engine::Destroy(coin);
    }
    if (profile != nullptr) {
        // Wallet and run total grow by the same amount, but each is skipped on its own if its
        // owner is absent.
        profile->wallet.SetCoins(profile->wallet.Coins() + _coinsMultiplier);
    }
    if (owner != nullptr) {
        owner->m_Coins += _coinsMultiplier;
    }
    // The limit is tested before the gain is added, so the pitch can pass it by up to one gain:
    // with limit 1.5 and gain 0.2, 1.4 becomes 1.6 and then rises no further.
    _coinPitch += _coinPitch > _coinCollectMaxPitch ? 0.0f : _coinCollectPitchGain;
    if (engine::AudioSource* source = m_Audio.Get()) {
        source->SetPitch(_coinPitch);
        source->PlayOneShot(RandomClip(coinSound));
    }
}

void CharacterCollider::CollectPowerUp(engine::SceneObject& powerUp) {
    Consumable* consumable = powerUp.GetComponent<Consumable>();
    CharacterInputController* owner = controller.Get();
    if (consumable != nullptr && owner != nullptr) {
        owner->UseConsumable(*consumable);
    }
}

// The order matters: protection is checked before any effect, the hit is judged before the
// obstacle reacts, and lives are read only after Hit has been sent.
void CharacterCollider::HitObstacle(engine::Collider& other) {
    CharacterInputController* owner = controller.Get();
    // A protected runner leaves the obstacle untouched, with its collider still enabled and no
    // shake or slowdown.
    if (owner == nullptr || IsInvincible() || owner->IsCheatInvincible()) {
        return;
    }
    if (CharacterCamera* camera = _characterCamera.Get()) {
        camera->ShakeCamera();
    }
    TrackManager* track = TrackManager::Instance();
    if (track != nullptr) {
        track->SpeedPenalty();
    }
    // The same obstacle must not hit twice.
    other.SetEnabled(false);

    bool fatal = false;
    std::string obstacleType;
    engine::SceneObject& object = other.GetSceneObject();
    if (Obstacle* obstacle = object.GetComponent<Obstacle>()) {
        // Values are positional, so their order must match the members of ObstacleFlags; the same
        // goes for RunnerMotion below.
        const ObstacleFlags flags{obstacle->LightObstacle(), obstacle->Jumpable(), obstacle->Slidable(), obstacle->Dodgeable()};
        const RunnerMotion motion{owner->IsJumping(), owner->IsSuperJumping(), owner->IsSliding(),
                                  owner->IsChangingLane()};
        fatal = IsFatalHit(flags, motion);
        obstacle->Impacted();
        obstacleType = obstacle->TypeName();
    } else {
        // An object without an Obstacle component cannot be judged, so the hit stays non-fatal and
        // the reported type stays empty.
        engine::Destroy(object);
    }

    const bool tutorial = track != nullptr && track->IsTutorial();
    // Hit is withheld in a tutorial, so its listeners take no life; the flag records the collision
    // instead.
    if (tutorial) {
        m_TutorialHitObstacle = true;
    } else {
        Hit.Invoke(fatal);
    }
    PlayOneShot(RandomClip(_hitObstacleSound), 1.0f);
    Character* character = owner->character.Get();
    if (engine::Animator* animator = character != nullptr ? character->animator.Get() : nullptr) {
        animator->SetTrigger(s_HitHash);
    }
    // A tutorial run goes on whatever the hit: the tutorial takes the runner back instead.
    if (tutorial || (!fatal && owner->LifeController.CurrentLife() >= 1)) {
        StartRoutine(HitParticle(engine::Ref<CharacterCollider>(this)));
        PlayOneShot(character != nullptr ? character->hitSound : nullptr, 1.0f);
        SetInvincible(k_DefaultInvinsibleTime);
        return;
    }
    Die(fatal, obstacleType);
}

// Relies on HitObstacle having checked the controller, which is used here without a test. `fatal`
// is false when the runner died only by losing the last life.
void CharacterCollider::Die(bool fatal, const std::string& obstacleType) {
    CharacterInputController* owner = controller.Get();
    owner->FatalHit = fatal;
    owner->StopMoving();
    // The run is over here: its coins reach the disk now, not after the death sequence, so a
    // kill while it plays cannot lose them.
    if (PlayerData* profile = PlayerData::instance()) {
        profile->TrySave();
    }
    Character* character = owner->character.Get();
    PlayOneShot(character != nullptr ? character->deathSound : nullptr, 1.0f);
    TrackManager* track = TrackManager::Instance();
    // Without a track the event still goes out, with zero score and distance and an empty module
    // name.
    const int score = track != nullptr ? track->Score() : 0;
    const float distance = track != nullptr ? track->WorldDistance() : 0.0f;
    const TrackSegment* segment = track != nullptr ? track->CurrentSegment() : nullptr;
    const std::string module = segment != nullptr ? segment->GetSceneObject().Name() : std::string();
    std::make_shared<DeathEvent>(character != nullptr ? character->characterName : std::string(), obstacleType,
                                 owner->m_Coins, owner->m_Premium, score, distance, GameState::RunId(), module)
        ->Send();
}

// Counts itself among the running timers for as long as its routine lives, however the
// routine ends (its time up, Init, or the component switched off mid-wait).
class CharacterCollider::TimerCount {
public:
    TimerCount(engine::Ref<CharacterCollider> owner, int generation) : _owner(std::move(owner)), _generation(generation) {
        // Goes through the member, since the parameter has been moved from.
        ++_owner->_invincibleTimers;
    }
    ~TimerCount() {
        CharacterCollider* owner = _owner.Get();
        // A timer from before Init no longer has a share in the count. Subtracting anyway would
        // give -1, and the next timer would then raise it only to 0 and protect nothing.
        if (owner == nullptr || owner->_invincibleGeneration != _generation) {
            return;
        }
        --owner->_invincibleTimers;
        // Only the last timer clears the blink, so one ending early does not disturb another.
        if (owner->_invincibleTimers == 0) {
            engine::Shader::SetGlobalFloat(BlinkingValueId(), 0.0f);
        }
    }
    // A copy would subtract on destruction without ever having added.
    TimerCount(const TimerCount&) = delete;
    TimerCount& operator=(const TimerCount&) = delete;

private:
    engine::Ref<CharacterCollider> _owner;
    int _generation = 0;
};

engine::Task<void> CharacterCollider::InvincibleTimer(engine::Ref<CharacterCollider> self, float timer,
                                                       int generation) {
    TimerCount counted(self, generation);
    float elapsed = 0.0f;
    float accumulator = 0.0f;
    float blink = 1.0f;
    // The generation is compared after every frame, so a timer outdated by Init leaves the loop
    // before writing the blink value again.
    while (elapsed < timer && generation == self->_invincibleGeneration) {
        engine::Shader::SetGlobalFloat(BlinkingValueId(), blink);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        accumulator += engine::Time::DeltaTime();
        // The accumulator restarts at 0 and drops the excess, so a blink phase lasts whole frames:
        // at 0.04 s a frame it flips on every third, at 0.12 s.
        if (accumulator > k_BlinkPeriod) {
            accumulator = 0.0f;
            blink = 1.0f - blink;
        }
    }
}

engine::Task<void> CharacterCollider::HitParticle(engine::Ref<CharacterCollider> self) {
    engine::Ref<engine::SceneObject> ko = self->_koVFX;
    if (!ko) {
        co_return;
    }
    ko->SetActive(true);
    // The period is in seconds and the delay in milliseconds, so 0.5 becomes 500.
    co_await engine::Delay(static_cast<int>(self->_koParticleHitPeriod * 1000.0f));
    // The effect object may have been destroyed during the wait, so the reference is tested again.
    if (ko) {
        ko->SetActive(false);
    }
}

std::shared_ptr<engine::AudioClip> CharacterCollider::RandomClip(
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const {
    if (clips.empty()) {
        return nullptr;
    }
    // The index must stay below size(), so this counts on Range leaving out its upper bound.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void CharacterCollider::RegisterType() {
    using engine::TypeBuilder;
    // Only what scene data sets is listed; counters, cached components, the magnet list and the
    // multiplier chain exist at run time only.
    TypeBuilder<CharacterCollider>("CharacterCollider")
        .Field("controller", &CharacterCollider::controller)
        .Field("_koVFX", &CharacterCollider::_koVFX)
        .Field("_koParticleParentPath", &CharacterCollider::_koParticleParentPath)
        .Field("_koParticleHitPeriod", &CharacterCollider::_koParticleHitPeriod)
        .Field("coinSound", &CharacterCollider::coinSound)
        .Field("premiumSound", &CharacterCollider::premiumSound)
        .Field("_hitObstacleSound", &CharacterCollider::_hitObstacleSound)
        .Field("_coinCollectPitchGain", &CharacterCollider::_coinCollectPitchGain)
        .Field("_coinCollectPitchLoss", &CharacterCollider::_coinCollectPitchLoss)
        .Field("_coinCollectMaxPitch", &CharacterCollider::_coinCollectMaxPitch)
        .Field("_characterCamera", &CharacterCollider::_characterCamera);
}

}  // namespace game
