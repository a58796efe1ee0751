/*
 * Looks up a language's embedded document by a linear search over the pairs, and registers the
 * asset and its pair type so that asset data can fill them by field name.
 */
#include "services/localization/SerializedLocalizationData.h"

#include "engine/types/TypeRegistry.h"
#include "services/localization/LocalizationError.h"
#include "services/localization/LocalizationLogger.h"

namespace localization {

const std::string& SerializedLocalizationData::FetchRawLocalization(const std::string& language) const {
    for (const LanguageRawLocalizationPair& pair : _rawLocalizations) {
        if (pair.Language == language) {
            return pair.RawLocalization;
        }
    }
    SupportedLanguageException missing("Language " + language + " found no data in the embedded localization file");
    // The same exception is logged and then thrown; make_exception_ptr wraps it for the log
    // without a throw.
    LocalizationLogger::LogLocalizationError(
        LocalizationError(LocalizationErrorType::LanguageNotFoundInEmbeddedFile, std::make_exception_ptr(missing)));
    throw missing;
}

void SerializedLocalizationData::RegisterType() {
    using engine::TypeBuilder;
    // These strings are the keys used in asset data, so renaming one means changing the documents
    // that use it.
    TypeBuilder<LanguageRawLocalizationPair>("LanguageRawLocalizationPair")
        .Field("Language", &LanguageRawLocalizationPair::Language)
        .Field("RawLocalization", &LanguageRawLocalizationPair::RawLocalization);
    TypeBuilder<SerializedLocalizationData>("SerializedLocalizationData")
        .Field("_rawLocalizations", &SerializedLocalizationData::_rawLocalizations)
        .Field("_supportedLanguages", &SerializedLocalizationData::_supportedLanguages);
}

}  // namespace localization
