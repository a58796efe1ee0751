// The track manager's per-frame step: segments ahead, clouds, movement, score, speed,
// multiplier, rank and missions.

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PlayerData.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {
namespace {

// Clouds this far behind the runner (local z) are dropped.
constexpr float kCloudRemovalDistance = -50.0f;
// Distance per rank, in the units of _worldDistance; RaiseRank works out the thresholds from it.
constexpr float kRankDistance = 300.0f;

}  // namespace

// Segments and clouds are topped up even while the run stands still, so the track can build up
// during the count-down. Without a theme there is nothing to draw from, and the helpers below rely
// on this check when they dereference it.
void TrackManager::Update() {
    if (_currentTheme == nullptr) {
        return;
    }
    SpawnMissingSegments();
    SpawnClouds();
    if (!_isMoving) {
        return;
    }
    Move(engine::Time::DeltaTime());
}

// _spawnedSegments covers the segments still ahead, the current one and the loads in flight. With
// a target of 10 and 7 counted, three loads are started at once.
void TrackManager::SpawnMissingSegments() {
    std::int32_t target = _isTutorial ? _numberOfTutorialSegments : _desiredSegmentCount;
    // Counted before each start: a load that fails at once counts itself out again, and
    // the next frame tries anew instead of this one looping.
    for (std::int32_t missing = target - _spawnedSegments; missing > 0; --missing) {
        _spawnedSegments += 1;
        StartRoutine(SpawnNewSegment());
    }
}

void TrackManager::SpawnClouds() {
    if (!parallaxRoot || _currentTheme->cloudPrefabs.empty()) {
        return;
    }
    // Ends early when SpawnCloud returns false, since the count would then never reach the target.
    while (_parallaxRootChildren < _currentTheme->cloudNumber && SpawnCloud(*_currentTheme)) {
    }
}

// Chains each new cloud behind the last child of the root by the minimum distance and scatters it
// around that point. Returns false only when the theme has no usable template.
bool TrackManager::SpawnCloud(const ThemeData& theme) {
    const auto& templates = theme.cloudPrefabs;
    // Missing templates are drawn past; with none present the draw would never end.
    if (std::none_of(templates.begin(), templates.end(), [](const auto& t) { return t != nullptr; })) {
        return false;
    }
    engine::Transform& root = *parallaxRoot;
    float baseZ = root.ChildCount() > 0
                      ? root.GetChild(root.ChildCount() - 1)->Position().z + theme.cloudMinimumDistance.z
                      : 0.0f;
    std::shared_ptr<engine::Template> pick;
    while (pick == nullptr) {
        pick = templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    }
    engine::Transform& cloud = pick->Instantiate(&root).GetTransform();
    // Drawn in separate statements because C++ leaves the evaluation order inside one expression
    // open. A given seed would otherwise not fix which axis gets which number.
    float r1 = engine::Random::Value();
    float r2 = engine::Random::Value();
    float r3 = engine::Random::Value();
    engine::Vector3 spread = theme.cloudSpread;
    engine::Vector3 minimum = theme.cloudMinimumDistance;
    cloud.SetLocalPosition(engine::Vector3::Up() * (minimum.y + (r1 - 0.5f) * spread.y) +
                           engine::Vector3::Forward() * (baseZ + (r2 - 0.5f) * spread.z) +
                           engine::Vector3::Right() * (minimum.x + (r3 - 0.5f) * spread.x));
    // The factor runs from (0 - 0.5) * 0.5 + 1 = 0.75 up to 1.25.
    cloud.SetLocalScale(cloud.LocalScale() * ((engine::Random::Value() - 0.5f) * 0.5f + 1.0f));
    cloud.SetLocalRotation(cloud.LocalRotation() *
                           engine::Quaternion::AngleAxis(engine::Random::Value() * 360.0f, engine::Vector3::Up()));
    _parallaxRootChildren += 1;
    return true;
}

// Advances the run by one frame. The order matters: distances first, then the change of segment,
// then the position read from the current segment, then everything that is measured against that
// position.
void TrackManager::Move(float deltaTime) {
    // Empty references are removed first, so that the front entry used as the current segment is a
    // live one.
    std::erase_if(m_Segments, [](const engine::Ref<TrackSegment>& s) { return !s; });
    TrackSegment* current = CurrentSegment();
    float distance = Speed() * deltaTime;
    // The runner never leaves the track: without a segment under it, or at the end of the
    // last one while the next is still loading, the run holds until one is there.
    if (current == nullptr || (_currentSegmentDistance + distance > current->WorldLength() && m_Segments.size() < 2)) {
        return;
    }
    m_ScoreAccum += distance;
    m_CurrentZoneDistance += distance;
    // Only whole units score, and the rest is carried over. An accumulator of 0.7 plus 0.6 makes
    // 1.3: the score rises by one times the multiplier and 0.3 stays.
    auto whole = static_cast<std::int32_t>(std::floor(m_ScoreAccum));
    if (whole != 0) {
        _score += whole * _multiplier;
        m_ScoreAccum -= static_cast<float>(whole);
    }
    _currentSegmentDistance += distance;
    _worldDistance += distance;
    PassSegmentIfDone();

    engine::Vector3 point;
    engine::Quaternion rotation;
    CurrentSegment()->GetPointAtInWorldUnit(_currentSegmentDistance, point, rotation);
    // Read before the runner is moved below, because the clouds follow the difference between the
    // old and the new position.
    engine::Vector3 runnerBefore = characterController ? characterController->GetTransform().Position() : point;
    FollowWithClouds(point, runnerBefore);
    // The threshold is compared with a squared length, so it has to be given as the square of the
    // distance. The clouds must be moved before the shift, since they apply the same test to the
    // unshifted point.
    if (point.SqrMagnitude() > k_FloatingOriginThreshold) {
        ShiftToOrigin(point);
        // The segments have just moved by -point, so the old position is stale; read again, it
        // lies near the origin.
        CurrentSegment()->GetPointAtInWorldUnit(_currentSegmentDistance, point, rotation);
    }
    if (characterController) {
        characterController->GetTransform().SetRotation(rotation);
        characterController->GetTransform().SetPosition(point);
    }
    DropFarClouds(point);
    RecycleFarSegments(point);
    m_TimeSincePowerup += deltaTime;
    m_TimeSinceLastPremium += deltaTime;
    if (!_isTutorial) {
        Accelerate(deltaTime);
    }
    UpdateMultiplier();
    if (!_isTutorial) {
        RaiseRank();
    }
}

// Passes at most one segment per call. Move has already made sure that a second one exists, so the
// front entry can be removed and the next used at once.
bool TrackManager::PassSegmentIfDone() {
    TrackSegment& current = *CurrentSegment();
    if (_currentSegmentDistance <= current.WorldLength()) {
        return false;
    }
    // The surplus is carried into the next segment: at 30.4 on a segment of length 30 the runner
    // starts 0.4 into the new one.
    _currentSegmentDistance -= current.WorldLength();
    m_PastSegments.push_back(m_Segments.front());
    m_Segments.erase(m_Segments.begin());
    // Frees a place in the count, which makes SpawnMissingSegments start a replacement in the next
    // frame.
    _spawnedSegments -= 1;
    CurrentSegmentChanged.Invoke(*CurrentSegment());
    return true;
}

void TrackManager::FollowWithClouds(engine::Vector3 point, engine::Vector3 runnerBefore) {
    if (!parallaxRoot) {
        return;
    }
    // The clouds take over a share of the runner's movement: with a ratio of 0.9 and a step of 1
    // they move 0.9 and seem to fall back by 0.1. In a frame that shifts the origin the shift is
    // added on top.
    engine::Vector3 follow = (point - runnerBefore) * parallaxRatio;
    if (point.SqrMagnitude() > k_FloatingOriginThreshold) {
        follow -= point;
    }
    for (engine::Transform* cloud : parallaxRoot->Children()) {
        cloud->Translate(follow);
    }
}

void TrackManager::ShiftToOrigin(engine::Vector3 point) {
    // Passed segments have to move as well, as they are still in the scene and RecycleFarSegments
    // compares their position with the runner's.
    for (const auto* list : {&m_Segments, &m_PastSegments}) {
        for (const engine::Ref<TrackSegment>& segment : *list) {
            if (TrackSegment* live = segment.Get()) {
                live->GetTransform().Translate(-point);
            }
        }
    }
}

void TrackManager::DropFarClouds(engine::Vector3 point) {
    if (!parallaxRoot || _currentTheme->cloudPrefabs.empty()) {
        return;
    }
    for (engine::Transform* cloud : parallaxRoot->Children()) {
        engine::SceneObject& object = cloud->GetSceneObject();
        // A cloud can still be listed as a child after its destruction was requested. Without the
        // first test it would be counted out again, and too many new clouds would follow.
        if (!object.IsDestroyRequested() && cloud->LocalPosition().z - point.z < kCloudRemovalDistance) {
            engine::Destroy(object);
            _parallaxRootChildren -= 1;
        }
    }
}

void TrackManager::RecycleFarSegments(engine::Vector3 point) {
    std::erase_if(m_PastSegments, [this, point](const engine::Ref<TrackSegment>& segment) {
        TrackSegment* past = segment.Get();
        if (past == nullptr) {
            return true;
        }
        // The limit is a signed offset along z, so segments behind the runner need a negative
        // value. With -30, a segment at z 5 is cleaned up once the runner is past z 35.
        if (past->GetTransform().Position().z - point.z >= _segmentRemovalDistance) {
            return false;
        }
        past->Cleanup();
        return true;
    });
}

void TrackManager::Accelerate(float deltaTime) {
    // The acceleration may pass its maximum by part of one step; the next call sets it back to
    // exactly that value.
    if (_acceleration < _maxAcceleration) {
        _acceleration += _jerk * deltaTime;
    } else {
        _acceleration = _maxAcceleration;
    }
    SetSpeed(Speed() < maxSpeed ? Speed() + _acceleration * deltaTime : maxSpeed);
}

void TrackManager::UpdateMultiplier() {
    std::int32_t old = _multiplier;
    // A speed ratio of 0.5 with a speedStep of 4 gives floor(2.0) + 1 = 3, and the lowest value
    // before the modifier is 1 at ratio 0. The events compare final values, so a modifier that
    // stays the same raises none.
    _multiplier = static_cast<std::int32_t>(std::floor(SpeedRatio() * static_cast<float>(speedStep))) + 1;
    _multiplier = modifyMultiply.Apply(_multiplier);
    if (_multiplier > old) {
        MultiplierUp.Invoke();
    } else if (_multiplier < old) {
        MultiplierDown.Invoke();
    }
}

void TrackManager::RaiseRank() {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return;
    }
    std::int32_t rank = profile->rank;
    // Rank 2 needs more than 2 * 300 + 300 = 900 units in this run. The rank rises by one per call
    // at most, and the profile is saved only then, while the missions are updated on each call.
    if (_worldDistance > static_cast<float>(rank) * kRankDistance + kRankDistance) {
        profile->rank = rank + 1;
        profile->TrySave();
    }
    profile->UpdateMissions(*this);
}

}  // namespace game
