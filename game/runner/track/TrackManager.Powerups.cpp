// The power-up pickups of the track: the one place the generator reaches into the power-up
// catalogue.

#include <memory>
#include <string>
#include <utility>  // std::move

#include "engine/assets/Addressables.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/runner/track/PendingLoad.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

namespace {

std::string PowerupName(const engine::Template& source) {
    const nlohmann::json& object = source.ObjectDocument();
    return object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : std::string();
}

}  // namespace

// A template drawn uniformly from the catalogue; one that may not be spawned places nothing.
// The pickup is built under the address equal to the template object's name.
engine::Task<TrackManager::PickupResult> TrackManager::SpawnPowerup(engine::Ref<TrackSegment> segment,
                                                                    engine::Vector3 position,
                                                                    engine::Quaternion rotation) {
    const std::vector<std::shared_ptr<engine::Template>>& templates = ConsumableDatabase::Templates();
    if (templates.empty()) {
        co_return PickupResult::NotPlaced;
    }
    std::shared_ptr<engine::Template> source =
        templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    const Consumable* consumable = engine::Addressables::Prototype(source).GetComponent<Consumable>();
    if (consumable == nullptr || !consumable->canBeSpawned) {
        co_return PickupResult::NotPlaced;
    }
    m_TimeSincePowerup = 0.0f;
    std::string name = PowerupName(*source);
    co_return co_await PlacePickup(std::move(name), "consumable", std::move(segment), position, rotation);
}

}  // namespace game
