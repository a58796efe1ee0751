/*
 * Turns raw XML from three sources into language maps: the embedded data, the remote fetcher and
 * that fetcher's cache. A remote import parses before it lets the cache update, and falls back to
 * the cached text on any exception.
 */
#include "services/localization/LocalizationImporter.h"

#include <exception>

#include "services/localization/LocalizationLogger.h"

namespace localization {

// Null settings are accepted: the base address is static, so remote imports still work, and the
// embedded import throws instead.
LocalizationImporter::LocalizationImporter(const std::shared_ptr<LocalizationSettings>& settings)
    : _remoteLocalizationFetcher(LocalizationSettings::BaseUrl()),
      _serializedLocalizationData(settings != nullptr ? settings->EmbeddedLocalizationData() : nullptr) {}

LocalizationMap LocalizationImporter::ImportEmbeddedLocalization(const std::string& language) const {
    if (_serializedLocalizationData == nullptr) {
        throw std::runtime_error("the localization settings have no embedded texts");
    }
    return LocalizationMap::FromRawData(_serializedLocalizationData->FetchRawLocalization(language));
}

engine::Task<LocalizationMap> LocalizationImporter::ImportUpdatedLocalization(std::string language) {
    co_return co_await RemoteImport(std::move(language));
}

engine::Task<LocalizationMap> LocalizationImporter::RemoteImport(std::string language) {
    std::exception_ptr failure;
    try {
        std::string raw = co_await _remoteLocalizationFetcher.FetchRawLocalization(language);
        LocalizationMap map = LocalizationMap::FromRawData(raw);
        // Reached only after parsing succeeded, since FromRawData throws on invalid XML and
        // control jumps to the handler.
        _remoteLocalizationFetcher.AllowCacheUpdate(language);
        co_return map;
    } catch (...) {
        // Kept so that the fallback can run outside the handler and the original cause can still
        // be logged afterwards.
        failure = std::current_exception();
    }
    LocalizationLogger::LogRemoteFallbackUsage();
    // An exception from here ends the task before the next log call, so
    // CouldNotImportRemoteLocalization is reported when a cached map did stand in.
    LocalizationMap map = ImportCachedLocalization(language);
    LocalizationLogger::LogLocalizationError(
        LocalizationError(LocalizationErrorType::CouldNotImportRemoteLocalization, failure));
    co_return map;
}

LocalizationMap LocalizationImporter::ImportCachedLocalization(const std::string& language) {
    std::string raw = _remoteLocalizationFetcher.FetchCacheLocalization(language);
    try {
        return LocalizationMap::FromRawData(raw);
    } catch (const InvalidLocalizationXml&) {
        // The text deciphered but is not usable XML, a case the cache cannot detect itself, so its
        // ETag is dropped from here.
        _remoteLocalizationFetcher.GetCache(language).Evict();
        throw;
    }
}

}  // namespace localization
