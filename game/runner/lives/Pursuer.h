#pragma once
// Pursuer: the chaser behind the runner. It replays the runner's sideways path a fraction of a
// second late, and its state follows the lives: warming up during the count-down, pursuing,
// about to catch on the last life, caught at game over. The same state picks the stage of the
// layered game music. The track manager drives it and connects the lives' events to it.

#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/lives/PursuerStates.h"

namespace game {

class TrackManager;

class Pursuer : public engine::Component {
public:
    // The music player's stages, by the same numbers.
    enum class BGMStage : int { Normal = 0, Glitch = 1, GameOver = 2 };

    static constexpr float DELAY = 0.15f;

    // None for a value that names no state.
    static std::optional<BGMStage> StageOf(PursuerStates state);

    void Init(TrackManager* trackManager) { _trackManager = trackManager; }
    void WarmUp();
    void Begin() { ChangeState(PursuerStates::Pursuing); }
    void LastHit() { ChangeState(PursuerStates::LastHit); }
    void Regenerated(int /*currentHealth*/) { ChangeState(PursuerStates::Pursuing); }
    void GameOver() { ChangeState(PursuerStates::GameOver); }
    void SecondWind(int life);
    void UpdateBGM();

    PursuerStates State() const { return _state; }
    // The stage the music was last given; none before the first frame.
    std::optional<BGMStage> MusicStage() const { return _musicStage; }
    std::size_t QueuedSamples() const { return _inputQueue.size() - _inputHead; }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _character;
    float laneChangeSpeed = 1.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Update() override;

private:
    void ChangeState(PursuerStates state);
    void UpdateState();

    PursuerStates _state = PursuerStates::WarmUp;
    engine::Ref<TrackManager> _trackManager;
    void ClearQueue();
    engine::Vector3 PopQueued();

    // The runner's positions in frame order, the oldest at _inputHead: a vector with a moving
    // head rather than a deque, so a steady run stops allocating once it has grown.
    std::vector<engine::Vector3> _inputQueue;
    std::size_t _inputHead = 0;
    float _delay = 0.0f;
    std::optional<BGMStage> _musicStage;
};

}  // namespace game
