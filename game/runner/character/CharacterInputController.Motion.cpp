// The controller's per-frame work: input, the ability's cool-down, and the body's lanes,
// jumps, slides and flight along the track.
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Platform.h"  // screen width
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "foundation/gameutils/AnimationUtils.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"

namespace game {

namespace {

// Hashed at compile time, so the per-frame calls pass an int instead of a string. The strings have
// to match the parameter names in the animator controller.
constexpr int s_JumpingHash = engine::Animator::StringToHash("Jumping");
constexpr int s_JumpingSpeedHash = engine::Animator::StringToHash("JumpSpeed");
constexpr int s_SlidingHash = engine::Animator::StringToHash("Sliding");
constexpr int FLYING_HASH = engine::Animator::StringToHash("Flying");
constexpr int LANE_SWITCH_HASH = engine::Animator::StringToHash("LaneSwitch");
constexpr int LANE_SWITCH_SPEED_HASH = engine::Animator::StringToHash("LaneSwitchSpeed");
constexpr int SLIDE_SPEED_HASH = engine::Animator::StringToHash("SlideSpeed");

// How long LaneAnimation leaves the LaneSwitch parameter at the direction before it goes back to
// 0.
constexpr int kLaneSwitchResetMs = 200;
// At or below this height StepFlight takes a landing as finished.
constexpr float kLandedHeight = 0.1f;

// A missing clip counts as 0 frames, which turns the animation speeds computed from it into 0
// instead of reading through a null pointer.
float FrameCount(const std::shared_ptr<engine::AnimationClip>& clip) {
    return clip != nullptr ? static_cast<float>(foundation::AnimationUtils::FrameCount(*clip)) : 0.0f;
}

// The tolerance is a millionth of the larger magnitude, but at least about 9.5e-7. Against 0 that
// floor decides: 5e-7 counts as zero, 1e-5 does not.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

}  // namespace

// Input comes first, so a jump or slide begun in this frame is already stepped in it. StepFlight
// and PlaceShadow come after MoveBody because they read the position it has just set. Clearing
// m_IsRunning stops only the input; a jump, slide or landing already under way still plays out.
// The cool-down stands before the collider check and so runs without a collider too.
void CharacterInputController::Update() {
    if (m_IsRunning) {
        ReadInput();
    }
    CoolDown();
    CharacterCollider* collider = characterCollider.Get();
    if (collider == nullptr) {
        return;
    }
    // x is the body's own, because the tween started in ChangeLane moves it sideways. A goal of
    // m_TargetPosition.x here would make MoveBody compete with that tween and its easing.
    engine::Vector3 goal{collider->GetTransform().LocalPosition().x, m_TargetPosition.y, m_TargetPosition.z};
    if (_sliding) {
        StepSlide();
    }
    if (_jumping) {
        goal.y = StepJump(goal.y);
    }
    MoveBody(goal);
    StepFlight();
    PlaceShadow();
}

// Exactly one finger counts as a swipe. With no touch, or with two or more, the keys are read
// instead.
void CharacterInputController::ReadInput() {
    if (engine::Input::TouchCount() == 1) {
        ReadSwipe();
        return;
    }
    ReadKeys();
}

// The swipe is judged while the finger is still moving, and each touch gives at most one move, as
// m_IsSwiping comes back only with the next Began. The distance is measured before the phase is
// looked at, so a quick flick that ends in this very frame still counts.
void CharacterInputController::ReadSwipe() {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (m_IsSwiping) {
        // Both axes by the width, so a swipe means the same distance either way.
        const float width = static_cast<float>(engine::Screen::Width());
        // On a screen 1000 wide, a movement of 30 across and 40 up gives (0.03, 0.04), a length of
        // 0.05, which is then compared with the threshold.
        const engine::Vector2 d{(touch.position.x - m_StartingTouch.x) / width,
                                (touch.position.y - m_StartingTouch.y) / width};
        if (d.Magnitude() > k_SwipeThreshold) {
            if (std::fabs(d.y) > std::fabs(d.x)) {
                const bool slideAllowed = TutorialMoveCheck(2);
                if (d.y < 0.0f && slideAllowed) {
                    Slide();
                } else if (TutorialMoveCheck(1)) {
                    Jump();
                }
            } else if (TutorialMoveCheck(0)) {
                ChangeLane(d.x < 0.0f ? -1 : 1);
            }
            // The touch is used up even if the move was refused; the finger has to lift and start
            // again.
            m_IsSwiping = false;
        }
    }
    if (touch.phase == engine::TouchPhase::Began) {
        m_StartingTouch = touch.position;
        m_IsSwiping = true;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        m_IsSwiping = false;
    }
}

void CharacterInputController::ReadKeys() {
    using engine::Input;
    using engine::KeyCode;
    // The chain lets at most one move through per frame. TutorialMoveCheck stands after the key
    // test because it also writes tutorialWaitingForValidation, which should not change while no
    // key is pressed.
    if (Input::GetKeyDown(KeyCode::LeftArrow) && TutorialMoveCheck(0)) {
        ChangeLane(-1);
    } else if (Input::GetKeyDown(KeyCode::RightArrow) && TutorialMoveCheck(0)) {
        ChangeLane(1);
    } else if (Input::GetKeyDown(KeyCode::UpArrow) && TutorialMoveCheck(1)) {
        Jump();
    } else if (Input::GetKeyDown(KeyCode::DownArrow) && TutorialMoveCheck(2) && !_sliding) {
        Slide();
    }
}

// Stands still while the audio listener is paused. After that the value goes on falling below
// zero, and _canUsePowerUp is what makes the feedback switch on just once per cool-down.
void CharacterInputController::CoolDown() {
    if (engine::AudioListener::Pause()) {
        return;
    }
    armorPowerUpCooldown -= engine::Time::DeltaTime();
    if (armorPowerUpCooldown <= 0.0f && !_canUsePowerUp) {
        if (engine::SceneObject* feedback = _cooldownFeedBack.Get()) {
            feedback->SetActive(true);
        }
        _canUsePowerUp = true;
    }
}

// A slide is measured in track distance, not in time. Its length grows with the speed ratio: a
// slideLength of 2 at a ratio of 0.5 gives 3, and the slide ends once the track has moved 3 past
// m_SlideStart.
void CharacterInputController::StepSlide() {
    const TrackManager* track = trackManager.Get();
    if (track == nullptr) {
        return;
    }
    const float length = slideLength * (1.0f + track->SpeedRatio());
    if (engine::Animator* animator = CharacterAnimator(); animator != nullptr && track->Speed() > 0.0f) {
        // The clip's seconds at 30 frames per second, divided by the seconds the slide takes, so
        // both end together. 15 frames are 0.5 s; a length of 3 at speed 6 is also 0.5 s, so the
        // result is 1. The test on Speed keeps the divisor from being zero.
        animator->SetFloat(SLIDE_SPEED_HASH, (FrameCount(_rollAnimationClip) / 30.0f) / (length / track->Speed()));
    }
    if ((track->WorldDistance() - m_SlideStart) / length >= 1.0f) {
        StopSliding();
    }
}

// Answers the height the body should head for. While the track moves, the height follows the jump
// curve by distance covered since m_JumpStart, so a jump spans the same stretch of track whatever
// the frame rate. Without a track the goal passes through unchanged.
float CharacterInputController::StepJump(float goalY) {
    const TrackManager* track = trackManager.Get();
    if (track == nullptr) {
        return goalY;
    }
    if (track->IsMoving()) {
        const float ratio = (track->WorldDistance() - m_JumpStart) / (jumpLength * (1.0f + track->SpeedRatio()));
        if (ratio >= 1.0f) {
            _jumping = false;
            if (engine::Animator* animator = CharacterAnimator()) {
                animator->SetBool(s_JumpingHash, false);
            }
        }
        // The last key's time stretches the ratio over the whole curve, whatever time span it was
        // drawn for: with a last key at 2, a ratio of 0.25 samples the curve at 0.5.
        const float end = jumpCurve.Empty() ? 0.0f : jumpCurve.Keys().back().time;
        const float height = jumpCurve.Evaluate(ratio * end) * jumpHeight;
        // Sets the height directly, which leaves MoveBody nothing to cover in y. Without this flag
        // the body only approaches the curve, by at most laneChangeSpeed per second.
        if (jumpHeightTotalControl) {
            engine::Transform& body = characterCollider->GetTransform();
            engine::Vector3 p = body.LocalPosition();
            p.y = height;
            body.SetLocalPosition(p);
        }
        return height;
    }
    if (engine::AudioListener::Pause()) {
        return m_TargetPosition.y;
    }
    // The track stopped under a jump (a hit): come down fast instead of hanging in the air.
    const float step = k_GroundingSpeed * engine::Time::DeltaTime();
    // The max and min stop at exactly 0, so a long frame cannot carry the value past it to the
    // other side.
    const float y = m_TargetPosition.y > 0.0f ? std::max(0.0f, m_TargetPosition.y - step)
                                              : std::min(0.0f, m_TargetPosition.y + step);
    if (Approximately(y, 0.0f)) {
        if (engine::Animator* animator = CharacterAnimator()) {
            animator->SetBool(s_JumpingHash, false);
        }
        _jumping = false;
    }
    return y;
}

// Needs a collider, as do StepFlight and PlaceShadow; Update checks it once for all of them.
// MoveTowards stops at the goal instead of overshooting, so laneChangeSpeed also limits how fast
// the body climbs into flight and comes down.
void CharacterInputController::MoveBody(engine::Vector3 goal) {
    engine::Transform& body = characterCollider->GetTransform();
    body.SetLocalPosition(
        engine::Vector3::MoveTowards(body.LocalPosition(), goal, laneChangeSpeed * engine::Time::DeltaTime()));
}

// The camera anchor follows the body's height during both flight and landing, including the frame
// in which the landing ends.
void CharacterInputController::StepFlight() {
    if (flyState == FlyState::NotFlying) {
        return;
    }
    const float height = characterCollider->GetTransform().LocalPosition().y;
    if (CharacterCameraAnchor* anchor = cameraAnchor.Get()) {
        anchor->OverridePositionY(height);
    }
    // Only Landing is tested: a flight that has just begun is also near the ground and must not be
    // ended here.
    if (flyState == FlyState::Landing && height <= kLandedHeight) {
        flyState = FlyState::NotFlying;
        if (engine::Animator* animator = CharacterAnimator()) {
            animator->SetBool(FLYING_HASH, false);
        }
    }
}

// Casts down from one unit above the body, against the obstacle layer only, so the shadow lies on
// top of an obstacle below. When nothing is hit it lies at the fixed ground height under the body.
// The super jump effect is put at the same point.
void CharacterInputController::PlaceShadow() {
    const engine::Vector3 body = characterCollider->GetTransform().Position();
    engine::RaycastHit hit;
    engine::Vector3 at{body.x, k_ShadowGroundOffset, body.z};
    if (engine::Physics::Raycast(body + engine::Vector3{0.0f, 1.0f, 0.0f}, engine::Vector3{0.0f, -1.0f, 0.0f},
                                 k_ShadowRaycastDistance, m_ObstacleLayer, &hit)) {
        at = hit.point + engine::Vector3{0.0f, k_ShadowGroundOffset, 0.0f};
    }
    if (engine::SceneObject* shadow = blobShadow.Get()) {
        shadow->GetTransform().SetPosition(at);
    }
    if (engine::SceneObject* effect = _superJumpVFX.Get()) {
        effect->GetTransform().SetPosition(at);
    }
}

// Refused in the air, in flight and until a landing is over. The slide is stopped before the jump
// begins, which also tells the collider that sliding has ended.
void CharacterInputController::Jump() {
    const TrackManager* track = trackManager.Get();
    if (!m_IsRunning || _jumping || flyState != FlyState::NotFlying || track == nullptr) {
        return;
    }
    StopSliding();
    m_JumpStart = track->WorldDistance();
    engine::Animator* animator = CharacterAnimator();
    if (animator != nullptr) {
        // Track speed over jump length is the number of jumps per second. At speed 10, with a
        // jumpLength of 4 and a ratio of 0.25, the length is 5 and the result 2, before the
        // constant factor.
        animator->SetFloat(s_JumpingSpeedHash,
                           track->Speed() / (jumpLength * (1.0f + track->SpeedRatio())) * k_TrackSpeedToJumpAnimSpeedRatio);
        animator->SetBool(s_JumpingHash, true);
    }
    engine::AudioSource* audio = m_Audio.Get();
    // A super jump is recognised by jumpHeight standing above the value Awake kept. The margin of
    // 0.01 keeps rounding from counting as one.
    if (jumpHeight > _originalJumpHeight + 0.01f) {
        if (audio != nullptr) {
            audio->PlayOneShot(_superJumpSound);
        }
        SuperJumpEffect(engine::Ref<CharacterInputController>(this)).Forget();
    } else if (audio != nullptr && character) {
        audio->PlayOneShot(character->jumpSound);
    }
    _jumping = true;
}

void CharacterInputController::Slide() {
    const TrackManager* track = trackManager.Get();
    if (!m_IsRunning || _sliding || flyState != FlyState::NotFlying || track == nullptr) {
        return;
    }
    // A slide cuts a jump short. With _jumping cleared, the goal height in Update falls back to
    // m_TargetPosition.y, and MoveBody brings the body down from wherever it is.
    StopJumping();
    m_SlideStart = track->WorldDistance();
    if (engine::Animator* animator = CharacterAnimator()) {
        animator->SetFloat(s_JumpingSpeedHash,
                           track->Speed() / (slideLength * (1.0f + track->SpeedRatio())) * k_TrackSpeedToJumpAnimSpeedRatio);
        animator->SetBool(s_SlidingHash, true);
    }
    PlayRandom(slideSound);
    _sliding = true;
    if (CharacterCollider* collider = characterCollider.Get()) {
        collider->Slide(true);
    }
}

// Does nothing unless a slide is on, so Jump and Fly can call it blindly and the collider gets one
// Slide(false) for each slide.
void CharacterInputController::StopSliding() {
    if (!_sliding) {
        return;
    }
    if (engine::Animator* animator = CharacterAnimator()) {
        animator->SetBool(s_SlidingHash, false);
    }
    _sliding = false;
    if (CharacterCollider* collider = characterCollider.Get()) {
        collider->Slide(false);
    }
}

void CharacterInputController::StopJumping() {
    if (!_jumping) {
        return;
    }
    if (engine::Animator* animator = CharacterAnimator()) {
        animator->SetBool(s_JumpingHash, false);
    }
    _jumping = false;
}

// Lanes run from 0 to 2, and a step beyond either edge is ignored before any state changes.
void CharacterInputController::ChangeLane(int direction) {
    const TrackManager* track = trackManager.Get();
    CharacterCollider* collider = characterCollider.Get();
    if (!m_IsRunning || track == nullptr || collider == nullptr) {
        return;
    }
    const int lane = m_CurrentLane + direction;
    if (lane < 0 || lane > 2) {
        return;
    }
    _changingLane = true;
    LaneAnimation(engine::Ref<CharacterInputController>(this), direction).Forget();
    m_CurrentLane = lane;
    // Lane 1 is the middle at x = 0. With a laneOffset of 1.5, lanes 0, 1 and 2 lie at -1.5, 0 and
    // 1.5.
    m_TargetPosition.x = track->laneOffset * static_cast<float>(lane - 1);
    m_TargetPosition.z = 0.0f;

    engine::Transform& body = collider->GetTransform();
    // A change of mind mid-move heads for the new lane from where the body is.
    engine::Tweens::Kill(body);
    auto tween = engine::Tweens::LocalMoveX(body, m_TargetPosition.x, laneChangeSpeed);
    // laneChangeSpeed is then read as a speed and not as a duration, so a shorter way takes less
    // time.
    tween->SetSpeedBased(true);
    if (!_laneChangeEase.Empty()) {
        // Copied into the lambda, so the tween does not read a member of a controller that may be
        // gone by then.
        engine::AnimationCurve ease = _laneChangeEase;
        tween->SetEase([ease](float t) { return ease.Evaluate(t); });
    }
    // The tween may outlive this object; the Ref lets the callback find that out before it touches
    // the flag.
    engine::Ref<CharacterInputController> self(this);
    tween->OnComplete([self] {
        if (self) {
            self->_changingLane = false;
        }
    });

    if (engine::Animator* animator = CharacterAnimator()) {
        // Fits the clip to the crossing. 15 frames are 0.5 s; at speed 10, with an overshoot
        // factor of 1 and an offset of 2.5, the crossing takes 0.25 s, and 10 * 15 / 30 / 2.5 = 2
        // plays the clip twice as fast.
        animator->SetFloat(LANE_SWITCH_SPEED_HASH, laneChangeSpeed * FrameCount(_laneChangeClip) / 30.0f /
                                                       (_laneChangeOvershoot * track->laneOffset));
    }
    PlayRandom(_changeLaneSound);
    if (CharacterCamera* camera = _camera.Get()) {
        camera->ChangeLane(lane);
    }
}

// A new flight is accepted during a landing and takes it over. The jump has to stop first, since
// StepJump would otherwise replace the flight height as the goal.
void CharacterInputController::Fly(float height) {
    if (!m_IsRunning || flyState == FlyState::Flying) {
        return;
    }
    StopJumping();
    StopSliding();
    flyState = FlyState::Flying;
    if (engine::Animator* animator = CharacterAnimator()) {
        animator->SetBool(FLYING_HASH, true);
    }
    m_TargetPosition.y = height;
}

void CharacterInputController::StopFlying() {
    if (flyState == FlyState::NotFlying) {
        return;
    }
    // Only begins the descent. StepFlight ends it once the body is low enough, and Jump and Slide
    // stay refused until then.
    flyState = FlyState::Landing;
    m_TargetPosition.y = 0.0f;
}

void CharacterInputController::PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    engine::AudioSource* audio = m_Audio.Get();
    if (audio == nullptr || clips.empty()) {
        return;
    }
    // One clip needs no draw: a draw takes a number from the generator the track's layout shares.
    const std::size_t pick =
        clips.size() == 1 ? 0 : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())));
    audio->PlayOneShot(clips[pick]);
}

engine::Task<void> CharacterInputController::LaneAnimation(engine::Ref<CharacterInputController> self, int direction) {
    if (engine::Animator* animator = self->CharacterAnimator()) {
        animator->SetFloat(LANE_SWITCH_HASH, static_cast<float>(direction));
    }
    co_await engine::Delay(kLaneSwitchResetMs);
    // The controller may have been destroyed during the delay, so it is checked again before use.
    if (!self) {
        co_return;
    }
    if (engine::Animator* animator = self->CharacterAnimator()) {
        animator->SetFloat(LANE_SWITCH_HASH, 0.0f);
    }
}

engine::Task<void> CharacterInputController::SuperJumpEffect(engine::Ref<CharacterInputController> self) {
    // Held separately from the controller, so the effect can be switched off after the wait even
    // if the controller is gone.
    engine::Ref<engine::SceneObject> effect = self->_superJumpVFX;
    if (!effect) {
        co_return;
    }
    effect->SetActive(true);
    // The period is in seconds and Delay takes milliseconds: 1.5 becomes 1500, with any fraction
    // cut off.
    co_await engine::Delay(static_cast<int>(self->_superJumpVFXPeriod * 1000.0f));
    if (effect) {
        effect->SetActive(false);
    }
}

}  // namespace game
