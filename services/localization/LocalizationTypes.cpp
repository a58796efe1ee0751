#include "services/localization/LocalizationTypes.h"

#include "engine/types/TypeRegistry.h"
#include "services/localization/LocalizationSettings.h"
#include "services/localization/SerializedLocalizationData.h"

namespace localization {

void RegisterLocalizationTypes() {
    using engine::TypeBuilder;
    TypeBuilder<LanguageRawLocalizationPair>("LanguageRawLocalizationPair")
        .Field("Language", &LanguageRawLocalizationPair::Language)
        .Field("RawLocalization", &LanguageRawLocalizationPair::RawLocalization);
    TypeBuilder<SerializedLocalizationData>("SerializedLocalizationData")
        .Field("_rawLocalizations", &SerializedLocalizationData::_rawLocalizations)
        .Field("_supportedLanguages", &SerializedLocalizationData::_supportedLanguages);
    TypeBuilder<LocalizationSettings>("LocalizationSettings")
        .Field("SkipRemote", &LocalizationSettings::_skipRemote)
        .Field("EmbeddedLocalizationData", &LocalizationSettings::_embeddedLocalizationData);
}

}  // namespace localization
