/*
 * Produces a language's raw XML, from its cache when that reports itself up to date, otherwise by
 * downloading. A valid download is parked in _successfulRequest, a single slot shared by all
 * languages, and nothing is written to a cache until AllowCacheUpdate is called afterwards. Caches
 * are made on demand, one per language code, and live as long as the fetcher.
 */
#include "services/localization/RemoteLocalizationFetcher.h"

#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/web/WebRequest.h"
#include "services/localization/LocalizationLogger.h"
#include "services/localization/RequestOutcome.h"
#include "services/localization/XMLUtils.h"

namespace localization {

RemoteLocalizationFetcher::RemoteLocalizationFetcher(std::string baseURL) : _baseURL(std::move(baseURL)) {}

std::string RemoteLocalizationFetcher::BuildRemoteURL(const std::string& language) const {
    return _baseURL + ENVIRONMENT_URL_SUFIX + language + ".xml";
}

LocalizationCache& RemoteLocalizationFetcher::GetCache(const std::string& language) {
    // operator[] inserts an empty slot for a new code, and `cache` refers to that slot, so filling
    // it fills the map.
    std::unique_ptr<LocalizationCache>& cache = _localizationCaches[language];
    if (cache == nullptr) {
        try {
            cache = std::make_unique<LocalizationCache>(language, BuildRemoteURL(language));
        } catch (...) {
            // Removes the empty slot inserted above; `cache` dangles from here on.
            _localizationCaches.erase(language);
            throw;
        }
    }
    return *cache;
}

engine::Task<std::string> RemoteLocalizationFetcher::FetchRawLocalization(std::string language) {
    // First, so a code that cannot name a cache file reaches no server either.
    LocalizationCache& cache = GetCache(language);
    try {
        if (co_await cache.IsUpToDate()) {
            LocalizationLogger::LogCacheHit();
            co_return cache.StoredValue();
        }
    } catch (...) {
        // A failed check or read is logged and not rethrown, so control goes on to the download.
        LocalizationLogger::LogLocalizationError(
            LocalizationError(LocalizationErrorType::CouldNotReadCache, std::current_exception()));
    }
    LocalizationLogger::LogCacheMiss();
    co_return co_await DownloadLocalization(language);
}

engine::Task<std::string> RemoteLocalizationFetcher::DownloadLocalization(std::string language) {
    // Drops what an earlier call left, so a download that fails cannot lead to an older text being
    // stored.
    _successfulRequest.reset();
    for (int attempt = 0; attempt < MAX_RETRIES; ++attempt) {
        engine::WebRequest request = engine::WebRequest::Get(BuildRemoteURL(language));
        request.SetTimeout(REQUEST_TIMEOUT_SECONDS);
        engine::WebResponse response = co_await request.Send();
        if (IsFailedRequest(response)) {
            LocalizationLogger::LogFailedRequest(RequestLocation::DownloadRemote, response.status,
                                                 response.IsTransportFailure(), FailedRequestText(response));
            // Failed requests wait before the next try; an answer that is not XML uses up an
            // attempt too, but is retried at once.
            co_await engine::Delay(REQUEST_RETRY_DELAY_MILLISECONDS, engine::DelayType::Unscaled);
            continue;
        }
        LocalizationLogger::LogRetriesUsedByRequest(RequestLocation::DownloadRemote, attempt);
        if (XMLUtils::IsXMLValid(response.body)) {
            // Must come before the body is moved out to the caller below.
            _successfulRequest =
                CacheUpdateRequest{response.Header(LocalizationCache::CONTENT_HASH_HEADER), response.body};
            co_return std::move(response.body);
        }
    }
    throw LocalizationDownloadFailed("Localization Download has failed");
}

void RemoteLocalizationFetcher::AllowCacheUpdate(const std::string& language) {
    if (!_successfulRequest) {
        return;
    }
    // The slot is emptied before the write, so a download is handed over at most once even if
    // UpdateWith throws. It records no language: pass the one just downloaded.
    CacheUpdateRequest request = std::move(*_successfulRequest);
    _successfulRequest.reset();
    GetCache(language).UpdateWith(request);
}

std::string RemoteLocalizationFetcher::FetchCacheLocalization(const std::string& language) {
    return GetCache(language).StoredValue();
}

}  // namespace localization
