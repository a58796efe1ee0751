/*
 * Builds one shared table from power-up kind to template, checking each listed template on the
 * way. Load fills the map for lookups by kind and, with the same accepted entries, a list that
 * keeps their order. A rejected entry is logged and passed over, so the rest still load.
 */
#include "game/runner/consumables/ConsumableDatabase.h"

#include <string>

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/consumables/Consumable.h"

namespace game {

void ConsumableDatabase::Load() {
    if (_consumablesDict != nullptr) {
        return;
    }
    // The table exists from here on, even if no entry is accepted, so a later Load on any database
    // asset does nothing until Reset.
    _consumablesDict = std::make_unique<std::map<ConsumableType, std::shared_ptr<engine::Template>>>();
    for (const std::shared_ptr<engine::Template>& source : consumbales) {
        if (source == nullptr) {
            engine::Log::Error("ConsumableDatabase: an empty entry in the list; skipped");
            continue;
        }
        const Consumable* consumable = engine::Addressables::Prototype(source).GetComponent<Consumable>();
        if (consumable == nullptr) {
            engine::Log::Error("ConsumableDatabase: template '" + source->Key() + "' carries no Consumable; skipped");
            continue;
        }
        // A price below zero would pay the buyer.
        if (consumable->Price() < 0 || consumable->PremiumCost() < 0) {
            engine::Log::Error("ConsumableDatabase: template '" + source->Key() + "' has a price below zero; skipped");
            continue;
        }
        const ConsumableType type = consumable->Type();
        // One doubled entry must not cost the game every power-up listed after it.
        if (!_consumablesDict->emplace(type, source).second) {
            // emplace leaves the entry in place when its key is taken: with two FLY templates
            // listed, the first stays in the map and the second reaches neither the map nor the
            // list.
            engine::Log::Error("ConsumableDatabase: a template of type " +
                               std::to_string(static_cast<int>(type)) + " is already listed; '" + source->Key() +
                               "' skipped");
            continue;
        }
        _templates.push_back(source);
    }
}

std::shared_ptr<engine::Template> ConsumableDatabase::GetConsumbale(ConsumableType type) {
    if (_consumablesDict == nullptr) {
        return nullptr;
    }
    auto it = _consumablesDict->find(type);
    return it != _consumablesDict->end() ? it->second : nullptr;
}

void ConsumableDatabase::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<ConsumableDatabase>("ConsumableDatabase").Field("consumbales", &ConsumableDatabase::consumbales);
}

}  // namespace game
