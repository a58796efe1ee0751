/*
 * Fills a static table of themes from one labelled asset load and answers lookups by name.
 * LoadDatabase puts the empty table in place and lets LoadAll run on its own; the loaded flag
 * turns true only when that load has ended, so a lookup before then may find nothing.
 */
#include "game/runner/themes/ThemeDatabase.h"

#include <exception>
#include <utility>

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"

namespace game {

void ThemeDatabase::LoadDatabase() {
    if (themeDataList) {
        return;
    }
    // Set before the load starts, because the presence of the table is what turns later calls
    // away.
    themeDataList.emplace();
    LoadAll().Forget();
}

std::shared_ptr<ThemeData> ThemeDatabase::GetThemeData(const std::string& name) {
    if (!themeDataList) {
        return nullptr;
    }
    auto it = themeDataList->find(name);
    return it != themeDataList->end() ? it->second : nullptr;
}

void ThemeDatabase::Reset() {
    themeDataList.reset();
    m_Loaded = false;
}

engine::Task<void> ThemeDatabase::LoadAll() {
    engine::AddressableHandle load = engine::Addressables::LoadAssetsAsync<ThemeData>(kLabel);
    try {
        co_await load.Completion();
        for (const std::shared_ptr<engine::Asset>& asset : load.Results()) {
            AddTheme(std::dynamic_pointer_cast<ThemeData>(asset));
        }
    } catch (const std::exception& e) {
        // The menu waits for the table: a failed label still ends the load, with what it holds.
        engine::Log::Warning(std::string("Unable to load themes ") + kLabel + ". " + e.what());
    }
    m_Loaded = true;
}

void ThemeDatabase::AddTheme(std::shared_ptr<ThemeData> theme) {
    // The cast in LoadAll gives null for an asset of another type, and Reset can take the table
    // away while the load waits.
    if (theme == nullptr || !themeDataList) {
        return;
    }
    std::string name = theme->themeName;
    // emplace leaves an existing entry alone, so the first theme of a name stays. The name was
    // copied out beforehand because theme is moved from here.
    themeDataList->emplace(std::move(name), std::move(theme));
}

}  // namespace game
