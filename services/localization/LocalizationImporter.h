#pragma once
// Builds language tables for the service: from the embedded texts at start-up, from the remote
// texts (or, when they cannot be had, the last cached ones) when an update runs.

#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "services/localization/LocalizationMap.h"
#include "services/localization/LocalizationSettings.h"
#include "services/localization/RemoteLocalizationFetcher.h"

namespace localization {

class LocalizationImporter {
public:
    explicit LocalizationImporter(const std::shared_ptr<LocalizationSettings>& settings);

    // Throws when there is no embedded data, no document for the language (logged as
    // LanguageNotFoundInEmbeddedFile) or the document is not valid XML.
    LocalizationMap ImportEmbeddedLocalization(const std::string& language) const;

    // The remote texts of the language (the cached ones while the server's file is unchanged).
    // A downloaded text is cached only once it has parsed. When the remote texts cannot be had
    // the last cached ones are used (logged as a fallback); the task fails when there are none
    // either, or they do not parse (their ETag is then dropped, so the next start downloads).
    engine::Task<LocalizationMap> ImportUpdatedLocalization(std::string language);
    engine::Task<LocalizationMap> RemoteImport(std::string language);

private:
    LocalizationMap ImportCachedLocalization(const std::string& language);

    RemoteLocalizationFetcher _remoteLocalizationFetcher;
    std::shared_ptr<SerializedLocalizationData> _serializedLocalizationData;
};

}  // namespace localization
