/*
 * Finds the current settings asset, reusing it for as long as something else keeps it alive, and
 * names the fields that asset documents may set.
 */
#include "services/localization/LocalizationSettings.h"

#include "engine/assets/Assets.h"
#include "engine/core/Settings.h"
#include "engine/types/TypeRegistry.h"

namespace localization {
namespace {

// Weak: the settings belong to the asset database, which tests and shutdown clear.
std::weak_ptr<LocalizationSettings>& Current() {
    static std::weak_ptr<LocalizationSettings> current;
    return current;
}

}  // namespace

std::shared_ptr<LocalizationSettings> LocalizationSettings::Load() {
    if (std::shared_ptr<LocalizationSettings> current = Current().lock()) {
        return current;
    }
    std::shared_ptr<LocalizationSettings> loaded = engine::Assets::Load<LocalizationSettings>(AssetKey);
    // A failed load stores an empty pointer, so the next call tries the asset again instead of
    // remembering the failure.
    Current() = loaded;
    return loaded;
}

std::string LocalizationSettings::BaseUrl() {
    return engine::Settings::GetString("localization.base_url");
}

std::vector<std::string> LocalizationSettings::SupportedLanguages() const {
    if (_embeddedLocalizationData == nullptr) {
        return {};
    }
    return _embeddedLocalizationData->SupportedLanguages();
}

void LocalizationSettings::RegisterType() {
    using engine::TypeBuilder;
    // These strings are the names used in asset documents, so renaming one means changing the
    // documents too.
    TypeBuilder<LocalizationSettings>("LocalizationSettings")
        .Field("SkipRemote", &LocalizationSettings::_skipRemote)
        .Field("EmbeddedLocalizationData", &LocalizationSettings::_embeddedLocalizationData);
}

}  // namespace localization
