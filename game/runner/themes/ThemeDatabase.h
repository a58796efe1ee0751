#pragma once
// ThemeDatabase: the process-wide table of themes by name, filled once from every asset
// that carries the addressable label "themeData" and never cleared.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/runner/themes/ThemeData.h"

namespace game {

class ThemeDatabase {
public:
    static constexpr const char* kLabel = "themeData";

    using Table = std::map<std::string, std::shared_ptr<ThemeData>>;

    // Starts the load and returns at once; does nothing once a table exists, also while
    // the first load is still running.
    static void LoadDatabase();
    // None before the table exists or for a name it does not hold.
    static std::shared_ptr<ThemeData> GetThemeData(const std::string& name);

    // None until the first load starts.
    static const std::optional<Table>& dictionnary() { return themeDataList; }
    static bool loaded() { return m_Loaded; }

    // Forgets the table (tests).
    static void Reset();

private:
    static engine::Task<void> LoadAll();
    static void AddTheme(std::shared_ptr<ThemeData> theme);

    static inline std::optional<Table> themeDataList;
    static inline bool m_Loaded = false;
};

}  // namespace game
