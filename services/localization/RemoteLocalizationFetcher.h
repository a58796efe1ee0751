#pragma once
// Gets the up-to-date remote text of a language: the cached one when the server's ETag still
// matches, else a download with retries. A downloaded text is held until the importer has
// parsed it, and only then may it replace the cache. Main thread only; lives as long as the
// service.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/tasks/Task.h"
#include "services/localization/CacheUpdateRequest.h"
#include "services/localization/LocalizationCache.h"

namespace localization {

// Every download attempt failed or answered something that is not XML.
class LocalizationDownloadFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteLocalizationFetcher {
public:
    static constexpr const char* ENVIRONMENT_URL_SUFIX = "production/";
    static constexpr int REQUEST_TIMEOUT_SECONDS = 10;
    static constexpr int REQUEST_RETRY_DELAY_MILLISECONDS = 100;
    static constexpr int MAX_RETRIES = 3;

    explicit RemoteLocalizationFetcher(std::string baseURL);

    // Base address + "production/" + code + ".xml", joined as given.
    std::string BuildRemoteURL(const std::string& language) const;
    // Created on first need; throws std::invalid_argument for a code that cannot name a file.
    LocalizationCache& GetCache(const std::string& language);

    // Throws LocalizationDownloadFailed when neither the cache nor the server gives a text, and
    // std::invalid_argument, before any request, for a code that cannot name a cache file.
    engine::Task<std::string> FetchRawLocalization(std::string language);
    engine::Task<std::string> DownloadLocalization(std::string language);
    // Hands the held download, if any, to the language's cache.
    void AllowCacheUpdate(const std::string& language);
    // Throws UnreadableLocalizationCache.
    std::string FetchCacheLocalization(const std::string& language);

private:
    std::string _baseURL;
    std::map<std::string, std::unique_ptr<LocalizationCache>> _localizationCaches;
    std::optional<CacheUpdateRequest> _successfulRequest;
};

}  // namespace localization
