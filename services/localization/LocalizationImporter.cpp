#include "services/localization/LocalizationImporter.h"

namespace localization {

LocalizationImporter::LocalizationImporter(const std::shared_ptr<LocalizationSettings>& settings)
    : _serializedLocalizationData(settings != nullptr ? settings->EmbeddedLocalizationData() : nullptr) {}

LocalizationMap LocalizationImporter::ImportEmbeddedLocalization(const std::string& language) const {
    if (_serializedLocalizationData == nullptr) {
        throw std::runtime_error("the localization settings have no embedded texts");
    }
    return LocalizationMap::FromRawData(_serializedLocalizationData->FetchRawLocalization(language));
}

engine::Task<LocalizationMap> LocalizationImporter::ImportUpdatedLocalization(const std::string& language) {
    throw RemoteLocalizationUnavailable("no remote texts for '" + language + "': this build has no remote source");
}

}  // namespace localization
