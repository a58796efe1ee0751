#include "services/localization/SerializedLocalizationData.h"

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
    LocalizationLogger::LogLocalizationError(
        LocalizationError(LocalizationErrorType::LanguageNotFoundInEmbeddedFile, std::make_exception_ptr(missing)));
    throw missing;
}

}  // namespace localization
