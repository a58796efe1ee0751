#pragma once
// ConsumableDatabase: the data asset listing the power-up templates, and the process-wide
// table from power-up kind to template built from it once. Each kind is listed once; a second
// template of a kind already in the table, or a template without a Consumable, is logged and
// skipped, the first one staying.

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "game/runner/consumables/ConsumableType.h"

namespace game {

class ConsumableDatabase : public engine::Asset {
public:
    // Builds the table unless it exists already.
    void Load();
    // The template of that kind; none when the table has no entry (or is not built yet).
    static std::shared_ptr<engine::Template> GetConsumbale(ConsumableType type);
    // The templates of the table in list order: what the track draws its power-up pickups from.
    static const std::vector<std::shared_ptr<engine::Template>>& Templates() { return _templates; }
    // Forgets the table (tests).
    static void Reset() {
        _consumablesDict.reset();
        _templates.clear();
    }

    std::vector<std::shared_ptr<engine::Template>> consumbales;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    static inline std::unique_ptr<std::map<ConsumableType, std::shared_ptr<engine::Template>>> _consumablesDict;
    static inline std::vector<std::shared_ptr<engine::Template>> _templates;
};

}  // namespace game
