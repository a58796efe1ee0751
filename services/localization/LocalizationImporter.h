#pragma once
// Builds language tables for the service: from the embedded texts now, from the remote texts
// when an update runs.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/tasks/Task.h"
#include "services/localization/LocalizationMap.h"
#include "services/localization/LocalizationSettings.h"

namespace localization {

// This build has no remote source of texts.
class RemoteLocalizationUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizationImporter {
public:
    explicit LocalizationImporter(const std::shared_ptr<LocalizationSettings>& settings);

    // Throws when there is no embedded data, no document for the language (logged as
    // LanguageNotFoundInEmbeddedFile) or the document is not valid XML.
    LocalizationMap ImportEmbeddedLocalization(const std::string& language) const;

    // The remote texts of the language. The remote fetch with its cache is not part of this
    // build yet: the task fails with RemoteLocalizationUnavailable, so an update keeps the
    // embedded texts.
    engine::Task<LocalizationMap> ImportUpdatedLocalization(const std::string& language);

private:
    std::shared_ptr<SerializedLocalizationData> _serializedLocalizationData;
};

}  // namespace localization
