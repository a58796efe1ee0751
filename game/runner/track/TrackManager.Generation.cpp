// The track manager's generation routines: the next segment of the current theme zone, its
// obstacles, and the coins and pickups along its lanes.

#include <algorithm>
#include <cmath>
#include <utility>  // std::move

#include "engine/assets/Addressables.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/character/Coin.h"
#include "game/runner/obstacles/Obstacle.h"
#include "game/runner/track/PendingLoad.h"
#include "game/runner/track/Pooler.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {
namespace {

constexpr float kPowerupChanceFactor = 0.001f;
constexpr float kPremiumChanceFactor = 0.00002f;
constexpr int kLaneCount = 3;

// A name that is absent or not a string gives an empty string, so the caller needs no JSON checks
// of its own.
std::string TemplateName(const engine::Template& source) {
    const nlohmann::json& object = source.ObjectDocument();
    return object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : std::string();
}

}  // namespace

// The chance grows by 0.0005 for each whole second since the last power-up and is capped at 1. At
// 60.9 seconds the floor gives 60, so the chance is 60 * 0.5 * 0.001 = 0.03 per collectible point.
float TrackManager::PowerupChance(float timeSincePowerup) {
    return std::clamp(std::floor(timeSincePowerup) * 0.5f * kPowerupChanceFactor, 0.0f, 1.0f);
}

float TrackManager::PremiumChance(float timeSinceLastPremium) {
    return std::clamp(std::floor(timeSinceLastPremium) * 0.5f * kPremiumChanceFactor, 0.0f, 1.0f);
}

engine::Task<void> TrackManager::SpawnNewSegment() {
    // The zone distance is what the runner has covered, not what has been built, so a new zone
    // first shows behind the segments already laid ahead. The test for empty zones must stay in
    // front of the indexing. The tutorial keeps its first zone.
    if (!_isTutorial && !_currentTheme->zones.empty() &&
        m_CurrentZoneDistance >
            static_cast<float>(_currentTheme->zones[static_cast<std::size_t>(_currentZone)].length)) {
        ChangeZone();
    }
    const std::vector<ThemeZone>& zones = _currentTheme->zones;
    if (zones.empty() || zones[static_cast<std::size_t>(_currentZone)].prefabList.empty()) {
        FailSegments("Unable to load segment of theme " + _currentTheme->themeName + ": its zone has none.");
        co_return;
    }
    const std::vector<std::string>& templates = zones[static_cast<std::size_t>(_currentZone)].prefabList;
    auto count = static_cast<std::int32_t>(templates.size());
    std::int32_t index = engine::Random::Range(0, count);
    // Steps to the next template so that the same one is not drawn twice in a row. With a single
    // template (0 + 1) % 1 is 0 again, and the repeat is accepted.
    if (index == m_PreviousSegment) {
        index = (index + 1) % count;
    }
    // A segment that failed once fails again: it is left out, and with none left the run ends.
    for (std::int32_t tried = 0; m_UnreadableSegments.contains(templates[static_cast<std::size_t>(index)]); ++tried) {
        // The index has gone full circle here: with three templates, tries 0 to 2 move it on three
        // times and try 3 finds the starting one still unreadable.
        if (tried == count) {
            FailSegments("Unable to load any segment of theme " + _currentTheme->themeName + "; the last: " +
                         m_LastSegmentFailure + ".");
            co_return;
        }
        index = (index + 1) % count;
    }
    // Stored before the load is awaited, so that another spawn started in the same frame already
    // compares its draw with this one.
    m_PreviousSegment = index;
    // Copied rather than referenced: templates points into the current theme, and FinishTutorial
    // can replace that theme while this coroutine is suspended.
    std::string address = templates[static_cast<std::size_t>(index)];

    PendingLoad load(
        engine::Addressables::InstantiateAsync(address, _offScreenSpawnPos, engine::Quaternion::Identity()));
    bool loaded = co_await load.Wait();
    engine::SceneObject* instance = load.Handle().Instance().Get();
    TrackSegment* segment = instance != nullptr ? instance->GetComponent<TrackSegment>() : nullptr;
    // A path of no length would be passed at once, every frame, piling up segments.
    if (!loaded || segment == nullptr || segment->WorldLength() <= 0.0f) {
        // Loads started together fail together: the reason is logged by the first.
        if (m_UnreadableSegments.insert(address).second) {
            m_LastSegmentFailure = "segment " + address + load.FailureText();
            engine::Log::Error("Unable to load " + m_LastSegmentFailure +
                                   (segment != nullptr ? ": its path has no length." : ".") +
                                   " It is left out of the track.",
                               "TrackManager");
        }
        // Counted out, so the track ahead is topped up again instead of shrinking for good.
        _spawnedSegments -= 1;
        co_return;
    }
    // From here on the segment carries its own handle, which ReleaseSegment later uses to give the
    // instance back.
    segment->SetInstanceHandle(load.Keep());
    // Must run before the segment joins m_Segments, because PlaceSegment attaches it to the last
    // entry of that list. Segments therefore line up in the order their loads finish, not the
    // order they were started.
    PlaceSegment(*segment);
    // A safe segment gets neither obstacles nor coins, since the coin routine is started only at
    // the end of SpawnObstacle. With a count of 2 the first two placed segments stay bare and the
    // third is filled.
    if (m_SafeSegementLeft > 0) {
        m_SafeSegementLeft -= 1;
    } else {
        StartRoutine(SpawnObstacle(segment));
    }
    m_Segments.emplace_back(segment);
    if (!_trackReady && m_Segments.size() >= static_cast<std::size_t>(std::max(_desiredSegmentCount, 0))) {
        _trackSegmentsLoaded = true;
        _trackReady = true;
    }
    NewSegmentCreated.Invoke(*segment);
}

// Terminal: the spawn stays counted, so nothing retries it; the run state sends the player
// back to the menu with the reason logged once.
void TrackManager::FailSegments(const std::string& message) {
    // Several spawns can be in flight at once and reach this point one after another; the flag
    // lets only the first report. PrepareFirstAttempt clears it for the next run.
    if (!_loadFailed) {
        FailLoad(message);
    }
}

// Joins the entry of the segment to the exit of the last one on the track, or to the manager's own
// position and rotation when the track is empty.
void TrackManager::PlaceSegment(TrackSegment& segment) {
    // Destroyed segments leave empty references behind. They go first, because the last entry is
    // dereferenced below.
    std::erase_if(m_Segments, [](const engine::Ref<TrackSegment>& s) { return !s; });
    engine::Vector3 exitPosition = GetTransform().Position();
    engine::Quaternion exitRotation = GetTransform().Rotation();
    if (!m_Segments.empty()) {
        m_Segments.back()->GetPointAt(1.0f, exitPosition, exitRotation);
    }
    engine::Transform& transform = segment.GetTransform();
    // The rotation has to be set before the entry point is read, since turning the segment moves
    // that point. The remaining gap between entry and exit is then closed by one translation.
    transform.SetRotation(exitRotation);
    engine::Vector3 entry;
    engine::Quaternion entryRotation;
    segment.GetPointAt(0.0f, entry, entryRotation);
    transform.Translate(exitPosition - entry);
    segment.manager = this;
    if (segment.SupportsFlipping()) {
        float x = engine::Random::Value() > 0.5f ? -1.0f : 1.0f;
        transform.SetLocalScale({x, 1.0f, 1.0f});
        // Mirrored back, so that what is placed on the segment keeps its handedness.
        segment.objectRoot->SetLocalScale({1.0f / x, 1.0f, 1.0f});
    }
}

// Fills the obstacle slots and then starts the coin routine. The segment can be destroyed during
// any wait, so the reference is tested again before each slot and once more at the end.
engine::Task<void> TrackManager::SpawnObstacle(engine::Ref<TrackSegment> segment) {
    if (!segment) {
        co_return;
    }
    if (!segment->possibleObstacles.empty()) {
        // One slot after the other, never side by side.
        for (std::size_t slot = 0; segment && slot < segment->obstaclePositions.size(); ++slot) {
            auto count = static_cast<int>(segment->possibleObstacles.size());
            std::string reference =
                segment->possibleObstacles[static_cast<std::size_t>(engine::Random::Range(0, count))];
            co_await SpawnFromAssetReference(reference, segment, slot);
        }
    }
    if (segment) {
        // Started only after the last slot is done: FindFreeLane looks for obstacles with a
        // physics check, and coins laid earlier would end up in lanes that an obstacle takes
        // afterwards.
        StartRoutine(SpawnCoinAndPowerup(segment));
    }
}

// The reference string is taken by value, so it lives in the coroutine frame and outlasts the
// caller's loop variable. A failed load returns quietly: the slot stays empty and SpawnObstacle
// goes on with the next.
engine::Task<void> TrackManager::SpawnFromAssetReference(std::string reference, engine::Ref<TrackSegment> segment,
                                                         std::size_t posIndex) {
    PendingLoad load(engine::Addressables::LoadAssetAsync<engine::Template>(reference));
    bool loaded = co_await load.Wait();
    std::shared_ptr<engine::Template> source = load.Handle().ResultAs<engine::Template>();
    // The segment and the slot index are checked after the wait, because the segment may have gone
    // while the template was loading.
    if (!loaded || source == nullptr || !segment || posIndex >= segment->obstaclePositions.size()) {
        co_return;
    }
    // The component is read from the template's prototype, not from a placed object. The local
    // source holds the template for as long as Spawn is awaited.
    Obstacle* obstacle = engine::Addressables::Prototype(source).GetComponent<Obstacle>();
    if (obstacle == nullptr) {
        co_return;
    }
    co_await obstacle->Spawn(segment, segment->obstaclePositions[posIndex]);
}

// Walks the segment at fixed spacing and puts at most one item at each point: a power-up, else a
// premium pickup, else a coin.
engine::Task<void> TrackManager::SpawnCoinAndPowerup(engine::Ref<TrackSegment> segment) {
    if (_isTutorial || !segment) {
        co_return;
    }
    float pos = 0.0f;
    int lane = engine::Random::Range(0, kLaneCount);
    // Both chances are sampled once for the whole segment. Setting the local copy to zero then
    // limits the segment to one placed power-up and one premium attempt, however long the loads
    // take.
    float powerupChance = PowerupChance(m_TimeSincePowerup);
    float premiumChance = PremiumChance(m_TimeSinceLastPremium);
    // The segment is tested first on each pass, as the awaits in the body may outlive it. With a
    // length of 9 and a spacing of 1.5 the points lie at 0 to 7.5, six in all.
    while (segment && pos < segment->WorldLength()) {
        engine::Vector3 point;
        engine::Quaternion rotation;
        segment->GetPointAt(pos / segment->WorldLength(), point, rotation);
        // Advanced before the lane test, because the continue below would otherwise repeat a fully
        // blocked point forever.
        pos += k_CollectibleSpacing;
        int free = FindFreeLane(lane, point, rotation);
        if (free < 0) {
            continue;
        }
        // The lane found is kept for the next point, so coins form a line that changes lane only
        // where an obstacle blocks it.
        lane = free;
        point = LanePoint(lane, point, rotation);
        if (engine::Random::Value() < powerupChance) {
            PickupResult result = co_await SpawnPowerup(segment, point, rotation);
            // Failed means that the load failed or the segment is gone, and the rest of the
            // segment stays empty. NotPlaced only leaves a gap at this point, and the walk goes
            // on.
            if (result == PickupResult::Failed) {
                co_return;
            }
            if (result == PickupResult::Placed) {
                powerupChance = 0.0f;
            }
        } else if (engine::Random::Value() < premiumChance) {
            // The timer restarts before the attempt, so a theme without a premium pickup also
            // waits for the chance to build up again.
            m_TimeSinceLastPremium = 0.0f;
            premiumChance = 0.0f;
            PickupResult result = co_await SpawnPremium(segment, point, rotation);
            if (result == PickupResult::Failed) {
                co_return;
            }
        } else {
            SpawnCoin(*segment, point, rotation);
        }
    }
}

// Tries the given lane first and then the others in ascending order with wrap-around: from lane 2
// the order is 2, 0, 1. The result is -1 when all three are blocked.
int TrackManager::FindFreeLane(int lane, engine::Vector3 point, engine::Quaternion rotation) const {
    for (int tried = 0; tried < kLaneCount; ++tried) {
        int candidate = (lane + tried) % kLaneCount;
        if (!engine::Physics::CheckSphere(LanePoint(candidate, point, rotation), spawnCheckRadius,
                                          k_ObstacleLayerMask)) {
            return candidate;
        }
    }
    return -1;
}

// Lanes are numbered 0 to 2 and lane 1 is the middle of the path: (lane - 1) * laneOffset gives
// minus one offset, zero and plus one offset along the right-hand axis of the given rotation.
engine::Vector3 TrackManager::LanePoint(int lane, engine::Vector3 point, engine::Quaternion rotation) const {
    return point + (rotation * engine::Vector3::Right()) * (static_cast<float>(lane - 1) * laneOffset);
}

engine::Task<TrackManager::PickupResult> TrackManager::SpawnPremium(engine::Ref<TrackSegment> segment,
                                                                    engine::Vector3 position,
                                                                    engine::Quaternion rotation) {
    std::shared_ptr<engine::Template> premium = _currentTheme->premiumCollectible;
    // A theme without a premium pickup is no failure: NotPlaced lets the caller carry on with its
    // next point.
    if (premium == nullptr) {
        co_return PickupResult::NotPlaced;
    }
    std::string name = TemplateName(*premium);
    co_return co_await PlacePickup(std::move(name), "collectable", std::move(segment), position, rotation);
}

engine::Task<TrackManager::PickupResult> TrackManager::PlacePickup(std::string address, std::string what,
                                                                   engine::Ref<TrackSegment> segment,
                                                                   engine::Vector3 position,
                                                                   engine::Quaternion rotation) {
    PendingLoad load(engine::Addressables::InstantiateAsync(address, position, rotation));
    bool loaded = co_await load.Wait();
    engine::SceneObject* instance = load.Handle().Instance().Get();
    if (!loaded || instance == nullptr) {
        engine::Log::Warning("Unable to load " + what + " " + address + ".");
        co_return PickupResult::Failed;
    }
    // Tested before Keep, so the handle is taken out of the pending load only when there is a
    // segment to carry the pickup.
    if (!segment) {
        co_return PickupResult::Failed;
    }
    load.Keep();
    // As a child of the segment the pickup moves along when ShiftToOrigin translates the track.
    instance->GetTransform().SetParent(&segment->GetTransform(), true);
    co_return PickupResult::Placed;
}

void TrackManager::SpawnCoin(TrackSegment& segment, engine::Vector3 position, engine::Quaternion rotation) {
    // MakeCoinPool leaves no pool when the theme has no collectible prefab; the run then simply
    // has no coins.
    if (Coin::coinPool == nullptr) {
        return;
    }
    engine::SceneObject& coin = Coin::coinPool->Get(position, rotation);
    coin.GetTransform().SetParent(segment.collectibleTransform.Get(), true);
    // A coin that carries the coin-bonus behaviour starts watching the runner's collider for
    // the coin-doubling power-up here once both are part of the game.
}

}  // namespace game
