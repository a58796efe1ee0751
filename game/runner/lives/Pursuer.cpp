/*
 * Moves a chaser's body along a delayed copy of the runner's sideways position and keeps an
 * animator and the music in step with its state. State changes go through ChangeState, which tells
 * the animator at once, while the music stage is worked out again in Update. After the warm-up,
 * Update records one sample a frame; once the delay has passed it also takes one out, so the queue
 * keeps a steady length.
 */
#include "game/runner/lives/Pursuer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"
#include "services/audio/game/MusicPlayer.h"

namespace game {

namespace {
constexpr int _stateParameterKey = engine::Animator::StringToHash("State");
constexpr int _canChangeParameterKey = engine::Animator::StringToHash("CanChange");
}  // namespace

std::optional<Pursuer::BGMStage> Pursuer::StageOf(PursuerStates state) {
    switch (state) {
        case PursuerStates::WarmUp:
        case PursuerStates::Pursuing:
            return BGMStage::Normal;
        case PursuerStates::LastHit:
            return BGMStage::Glitch;
        case PursuerStates::GameOver:
            return BGMStage::GameOver;
    }
    return std::nullopt;
}

void Pursuer::WarmUp() {
    if (engine::SceneObject* body = _character.Get()) {
        body->GetTransform().SetLocalPosition(engine::Vector3{});
    }
    _delay = 0.0f;
    // Samples and delay are reset together, so a new run records a full delay's worth before the
    // body moves.
    ClearQueue();
    ChangeState(PursuerStates::WarmUp);
}

void Pursuer::SecondWind(int life) {
    _delay = 0.0f;
    ClearQueue();
    ChangeState(life < 2 ? PursuerStates::LastHit : PursuerStates::Pursuing);
}

void Pursuer::ChangeState(PursuerStates state) {
    _state = state;
    UpdateState();
}

void Pursuer::UpdateState() {
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        return;
    }
    animator->SetInteger(_stateParameterKey, static_cast<int>(_state));
    animator->SetTrigger(_canChangeParameterKey);
}

// Without a music player (tests, scenes started alone) the stage is only kept.
void Pursuer::UpdateBGM() {
    std::optional<BGMStage> stage = StageOf(_state);
    if (!stage) {
        return;
    }
    _musicStage = stage;
    if (MusicPlayer* player = MusicPlayer::instance()) {
        player->UpdateVolumes(static_cast<MusicPlayer::BGMStage>(*stage));
    }
}

void Pursuer::ClearQueue() {
    _inputQueue.clear();
    _inputHead = 0;
}

engine::Vector3 Pursuer::PopQueued() {
    // Needs at least one unread sample, which Update ensures by pushing just before it pops.
    const engine::Vector3 oldest = _inputQueue[_inputHead++];
    // Once half of it is spent, the rest moves to the front, within the same storage.
    if (_inputHead * 2 >= _inputQueue.size()) {
        // With five samples waiting, frames of one push and one pop bring the vector to 10 with
        // the head at 5; erasing those 5 leaves 5 again.
        _inputQueue.erase(_inputQueue.begin(), _inputQueue.begin() + static_cast<std::ptrdiff_t>(_inputHead));
        _inputHead = 0;
    }
    return oldest;
}

void Pursuer::Update() {
    // Comes before the early returns, so the music is also set during the warm-up and when no
    // runner is found.
    UpdateBGM();
    if (_state == PursuerStates::WarmUp) {
        return;
    }
    TrackManager* track = _trackManager.Get();
    engine::SceneObject* runnerObject = track != nullptr ? track->characterController.Get() : nullptr;
    CharacterInputController* runner =
        runnerObject != nullptr ? runnerObject->GetComponent<CharacterInputController>() : nullptr;
    engine::SceneObject* body = _character.Get();
    if (runner == nullptr || body == nullptr) {
        return;
    }
    // Caught: head straight for where the runner stands instead of where it was.
    if (runner->LifeController.CurrentLife() == 0) {
        // Emptied before this frame's sample is pushed, so the pop below gets that very sample.
        ClearQueue();
    }
    engine::Transform& own = body->GetTransform();
    const CharacterCollider* collider = runner->characterCollider.Get();
    const float runnerX = collider != nullptr ? collider->GetTransform().LocalPosition().x : 0.0f;
    // Height and depth come from the body itself, so the replay steers it sideways.
    _inputQueue.push_back(engine::Vector3{runnerX, own.LocalPosition().y, own.LocalPosition().z});
    if (_delay < DELAY) {
        _delay += engine::Time::DeltaTime();
        return;
    }
    const engine::Vector3 goal = PopQueued();
    // The step is capped: at speed 1 and 1/30 s a frame the body moves at most 0.033 units, so it
    // can trail its goal.
    own.SetLocalPosition(engine::Vector3::MoveTowards(own.LocalPosition(), goal, laneChangeSpeed * engine::Time::DeltaTime()));
}

void Pursuer::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Pursuer>("Pursuer")
        .Field("_animator", &Pursuer::_animator)
        .Field("_character", &Pursuer::_character)
        .Field("laneChangeSpeed", &Pursuer::laneChangeSpeed);
}

}  // namespace game
