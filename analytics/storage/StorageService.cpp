/*
 * Passes the analytics texts straight to the engine's preferences and holds no state, so separate
 * StorageService objects share the same values.
 */
#include "analytics/storage/StorageService.h"

#include "engine/io/Preferences.h"

namespace analytics {

std::string StorageService::Get(std::string_view key) const {
    return engine::Preferences::GetString(key, "");
}

void StorageService::Set(std::string_view key, std::string_view value) {
    engine::Preferences::SetString(key, value);
}

}  // namespace analytics
