#include "app/tessaly/bot/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>  // the report's wall time
#include <cmath>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/GameState.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/obstacles/Obstacle.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace tessaly::bot {
namespace {

std::int64_t WallMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

game::CharacterInputController* ControllerOf(const game::TrackManager& track) {
    engine::SceneObject* runner = track.characterController.Get();
    return runner ? runner->GetComponent<game::CharacterInputController>() : nullptr;
}

}  // namespace

void ScriptedPlayer::Configure(std::int64_t seed, std::int32_t runs) {
    m_Seed = seed;
    m_Runs = runs;
    m_Random.seed(static_cast<std::uint64_t>(seed));
}

void ScriptedPlayer::Update() {
    if (!m_InRun) {
        SeedNextRun();
    }
    game::TrackManager* track = game::TrackManager::Instance();
    if (track == nullptr) {
        return;
    }
    if (!track->IsMoving()) {
        game::CharacterInputController* controller = ControllerOf(*track);
        if (m_InRun && controller != nullptr && controller->tutorialWaitingForValidation &&
            controller->LifeController.CurrentLife() > 0) {
            ShowHintedMove(*track, *controller);
            return;
        }
        if (m_InRun) {
            EndRun(*track);
        }
        return;
    }
    if (!m_InRun) {
        BeginRun(*track);
    }
    ++m_Report.frames;
    if (Distracted(engine::Time::DeltaTime())) {
        return;
    }
    if (game::CharacterInputController* controller = ControllerOf(*track)) {
        Play(*track, *controller);
    }
}

void ScriptedPlayer::SeedNextRun() const {
    // The track otherwise seeds itself from the clock; each run gets its own seed from ours,
    // so the same seed plays the same runs.
    game::GameManager* manager = game::GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const auto seed = static_cast<std::int32_t>((m_Seed + m_RunsDone) & 0x7fffffff);
    for (const engine::Ref<game::AState>& state : manager->_states) {
        auto* run = dynamic_cast<game::GameState*>(state.Get());
        if (run != nullptr && run->trackManager) {
            run->trackManager->SetTrackSeed(seed);
        }
    }
}

void ScriptedPlayer::OnDestroy() {
    Unsubscribe();
}

void ScriptedPlayer::BeginRun(game::TrackManager& track) {
    m_InRun = true;
    m_Report = RunReport{};
    m_Report.run = m_RunsDone + 1;
    m_Report.seed = m_Seed;
    m_StartWall = WallMicros();
    m_LapseLeft = 0.0f;
    Unsubscribe();
    game::CharacterInputController* controller = ControllerOf(track);
    game::CharacterCollider* collider = controller ? controller->characterCollider.Get() : nullptr;
    if (collider == nullptr) {
        engine::Log::Warning("scripted player: the runner has no collider, hits go uncounted");
        return;
    }
    m_Collider = collider;
    m_HitListener = collider->Hit.Add([this](bool) { ++m_Report.hits; });
}

void ScriptedPlayer::EndRun(game::TrackManager& track) {
    m_InRun = false;
    Unsubscribe();
    m_Report.score = track.Score();
    m_Report.distance = track.WorldDistance();
    if (game::CharacterInputController* controller = ControllerOf(track)) {
        m_Report.coins = controller->coins();
        m_Report.premia = controller->premium();
    }
    m_Report.wallMs = static_cast<double>(WallMicros() - m_StartWall) / 1000.0;
    ++m_RunsDone;
    std::printf("%s\n", m_Report.ToJsonLine().c_str());
    std::fflush(stdout);
    RunEnded.Invoke(m_Report);
    if (Finished()) {
        engine::Application::Quit();
    }
}

void ScriptedPlayer::Unsubscribe() {
    if (game::CharacterCollider* collider = m_Collider.Get(); collider != nullptr && m_HitListener != 0) {
        collider->Hit.Remove(m_HitListener);
    }
    m_Collider = nullptr;
    m_HitListener = 0;
}

void ScriptedPlayer::Play(game::TrackManager& track, game::CharacterInputController& controller) {
    if (!controller.IsRunning() || controller.IsChangingLane() || controller.IsJumping() ||
        controller.IsSliding() || controller.flying()) {
        return;
    }
    Threat lanes[k_Lanes];
    LookAhead(track, lanes);
    const int lane = controller.CurrentLane();
    if (lane < 0 || lane >= k_Lanes) {
        return;
    }
    const Threat& ahead = lanes[lane];
    if (ahead.distance < 0.0f) {
        return;
    }
    // A lane change takes a while at the controller's lane speed; a jump or a slide covers a
    // fixed stretch of track, best centred on the obstacle, so it waits until it is close.
    const float stretch = 1.0f + track.SpeedRatio();
    const float laneSeconds = controller.laneChangeSpeed > 0.0f ? 1.0f / controller.laneChangeSpeed : 1.0f;
    const float dodgeReach = track.Speed() * (reactionTime + laneSeconds) + reactionMargin;
    if (ahead.distance > dodgeReach) {
        return;
    }
    for (int side : {lane - 1, lane + 1}) {
        if (side < 0 || side >= k_Lanes) {
            continue;
        }
        if (lanes[side].distance < 0.0f || lanes[side].distance > dodgeReach + reactionMargin) {
            engine::Input::QueueKeyTap(side < lane ? engine::KeyCode::LeftArrow : engine::KeyCode::RightArrow);
            return;
        }
    }
    if (ahead.jumpable && ahead.distance <= controller.jumpLength * stretch * 0.5f + k_ObstacleHalfDepth) {
        engine::Input::QueueKeyTap(engine::KeyCode::UpArrow);
    } else if (ahead.slidable && ahead.distance <= controller.slideLength * stretch * 0.5f + k_ObstacleHalfDepth) {
        engine::Input::QueueKeyTap(engine::KeyCode::DownArrow);
    }
}

void ScriptedPlayer::ShowHintedMove(game::TrackManager& track, game::CharacterInputController& controller) {
    // The tutorial freezes before an obstacle until the move its step teaches is made: a lane
    // change, a jump, then a slide. Once now and then, as a person reads the hint first.
    if (++m_HintFrames % k_HintFrames != 0) {
        return;
    }
    switch (controller.currentTutorialLevel) {
    case 0: {
        Threat lanes[k_Lanes];
        LookAhead(track, lanes);
        const int lane = controller.CurrentLane();
        const bool leftClear = lane > 0 && lanes[lane - 1].distance < 0.0f;
        engine::Input::QueueKeyTap(leftClear || lane == k_Lanes - 1 ? engine::KeyCode::LeftArrow
                                                                    : engine::KeyCode::RightArrow);
        break;
    }
    case 1:
        engine::Input::QueueKeyTap(engine::KeyCode::UpArrow);
        break;
    case 2:
        engine::Input::QueueKeyTap(engine::KeyCode::DownArrow);
        break;
    default:
        break;
    }
}

void ScriptedPlayer::LookAhead(game::TrackManager& track, Threat (&lanes)[k_Lanes]) {
    for (Threat& threat : lanes) {
        threat = Threat{};
        threat.distance = -1.0f;
    }
    engine::SceneObject* runner = track.characterController.Get();
    if (runner == nullptr) {
        return;
    }
    const engine::Transform& origin = runner->GetTransform();
    for (const engine::Ref<game::TrackSegment>& segmentRef : track.Segments()) {
        game::TrackSegment* segment = segmentRef.Get();
        engine::Transform* root = segment ? segment->objectRoot.Get() : nullptr;
        if (root == nullptr) {
            continue;
        }
        for (engine::Transform* child : root->Children()) {
            engine::SceneObject& object = child->GetSceneObject();
            game::Obstacle* obstacle = object.GetComponent<game::Obstacle>();
            if (obstacle == nullptr || !object.ActiveInHierarchy()) {
                continue;
            }
            engine::Vector3 local = origin.InverseTransformPoint(child->Position());
            if (local.z < -0.5f) {
                continue;
            }
            int first = static_cast<int>(std::lround(local.x / track.laneOffset)) + 1;
            int last = first;
            if (!obstacle->Dodgeable()) {
                first = 0;
                last = k_Lanes - 1;
            }
            for (int lane = std::max(first, 0); lane <= std::min(last, k_Lanes - 1); ++lane) {
                Threat& threat = lanes[lane];
                if (threat.distance < 0.0f || local.z < threat.distance) {
                    threat = Threat{local.z, obstacle->Jumpable(), obstacle->Slidable()};
                }
            }
        }
    }
}

bool ScriptedPlayer::Distracted(float deltaTime) {
    // One draw every frame of the run, so the same run draws the same lapses.
    const double draw = Draw();
    if (m_LapseLeft > 0.0f) {
        m_LapseLeft -= deltaTime;
        return true;
    }
    if (draw < static_cast<double>(lapseChance * deltaTime)) {
        m_LapseLeft = lapseSeconds;
        return true;
    }
    return false;
}

double ScriptedPlayer::Draw() {
    // From the raw 64 bits, so the same seed draws the same on every standard library.
    return static_cast<double>(m_Random() >> 11) * 0x1.0p-53;
}

}  // namespace tessaly::bot
