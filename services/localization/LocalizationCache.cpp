/*
 * Keeps one language's text on disk and decides whether it may still be used. IsUpToDate compares
 * the stored ETag with the one a HEAD request returns, StoredValue reads and deciphers the file,
 * and UpdateWith replaces file, flag and ETag in that order. The three are tied together through
 * the preferences: the flag says the file is enciphered, and the ETag says which server version it
 * holds. Dropping the ETag is how an unusable file is marked stale.
 */
#include "services/localization/LocalizationCache.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/web/WebRequest.h"
#include "services/localization/DefaultLocalizationLogHandler.h"
#include "services/localization/LocalizationLogger.h"
#include "services/localization/RequestOutcome.h"

namespace localization {
namespace {

bool IsFileNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Hands its argument back so the check can sit inside the constructor's initializer list. Dots and
// path separators are refused, which keeps the file inside the cache folder.
const std::string& RequirePlainCode(const std::string& language) {
    if (language.empty() || !std::all_of(language.begin(), language.end(), IsFileNameChar)) {
        throw std::invalid_argument("language code '" + language + "' cannot name a cache file");
    }
    return language;
}

void LogCacheError(const std::string& reason) {
    LocalizationLogger::LogLocalizationError(LocalizationError(LocalizationErrorType::CouldNotUpdateLocalizationCache,
                                                               std::make_exception_ptr(std::runtime_error(reason))));
}

}  // namespace

// The path is initialized first, so a bad code throws before any folder is created.
LocalizationCache::LocalizationCache(std::string language, std::string remoteURL)
    : _storagePath(engine::Application::PersistentDataPath() / "Grendova" / "Localization" /
                   RequirePlainCode(language)),
      _localHashPlayerPrefKey(LOCAL_CONTENT_HASH_KEY_PREFIX + language),
      _encryptedCacheFlagKey(ENCRYPTED_CACHE_FLAG_KEY_SUFIX + language),
      _remoteURL(std::move(remoteURL)) {
    std::string error;
    // A missing folder is only a warning, and the object is still built: the HEAD check does not
    // need the folder.
    if (!engine::Files::CreateDirectories(_storagePath.parent_path(), &error)) {
        engine::Log::Warning("Could not create the localization cache folder: " + error,
                             DefaultLocalizationLogHandler::LogTag);
    }
}

engine::Task<bool> LocalizationCache::IsUpToDate() {
    // Any value other than the exact flag text counts as a file not written by UpdateWith. The
    // ETag goes first, so it is no longer stored when the file is removed.
    if (EncryptedCacheFlag() != ENCRYPTED) {
        engine::Preferences::DeleteKey(_localHashPlayerPrefKey);
        engine::Preferences::Save();
        engine::Files::Remove(_storagePath);
        co_return false;
    }
    engine::WebRequest request = engine::WebRequest::Head(_remoteURL);
    request.SetTimeout(REQUEST_TIMEOUT_SECONDS);
    engine::WebResponse response = co_await request.Send();
    std::optional<std::string> remoteHash = response.Header(CONTENT_HASH_HEADER);
    bool failed = IsFailedRequest(response);
    // A reply without the header takes the same path as a failed request, since there is nothing
    // to compare. It is then logged with its real status, for example 200 with "Missing expected
    // header hash".
    if (failed || !remoteHash) {
        std::string message = failed ? FailedRequestText(response) : "Missing expected header hash";
        LocalizationLogger::LogFailedRequest(RequestLocation::CacheValidation, response.status,
                                             response.IsTransportFailure(), message);
        co_return false;
    }
    // Tags are compared as whole strings, with quotes and any weak prefix included, so UpdateWith
    // has to store the header unchanged.
    co_return LocalHash() == *remoteHash;
}

std::string LocalizationCache::GetStoredValue(const std::filesystem::path& storagePath) {
    try {
        std::optional<std::string> bytes = engine::Files::ReadAll(storagePath);
        if (!bytes) {
            // Thrown inside the try so that a missing file reaches the same eviction as one that
            // does not decipher.
            throw UnreadableLocalizationCache("the localization cache " + storagePath.string() +
                                              " is missing or cannot be read");
        }
        return Decipher(foundation::AsBytes(*bytes), CacheKey());
    } catch (const UnreadableLocalizationCache&) {
        // The ETag alone is dropped; file and flag stay. The bare throw passes the same exception
        // on to the caller.
        Evict();
        throw;
    }
}

void LocalizationCache::UpdateWith(const CacheUpdateRequest& request) {
    // Enciphering happens in memory before storage is touched, so a failure here leaves the
    // previous file, flag and ETag as they were.
    std::optional<foundation::Bytes> enciphered = _aesCrypto.Encrypt(request.Content, CacheKey());
    if (!enciphered) {
        LogCacheError("the text could not be enciphered");
        return;
    }
    std::string error;
    if (!engine::Files::WriteAtomic(_storagePath, foundation::AsText(*enciphered), &error)) {
        LogCacheError("the localization cache could not be written: " + error);
        return;
    }
    // Flag and ETag follow the file, because they describe what it holds. If the program stops
    // before the second save, the old ETag sits beside the new file, and a server tag that differs
    // from it leads to another download.
    engine::Preferences::SetString(_encryptedCacheFlagKey, ENCRYPTED);
    engine::Preferences::Save();
    if (request.ContentHash) {
        engine::Preferences::SetString(_localHashPlayerPrefKey, *request.ContentHash);
    } else {
        // Without a new tag the old one must go, or it would vouch for a text it does not belong
        // to.
        engine::Preferences::DeleteKey(_localHashPlayerPrefKey);
    }
    engine::Preferences::Save();
}

void LocalizationCache::Evict() {
    engine::Preferences::DeleteKey(_localHashPlayerPrefKey);
    engine::Preferences::Save();
}

std::string LocalizationCache::LocalHash() const {
    return engine::Preferences::GetString(_localHashPlayerPrefKey);
}

std::string LocalizationCache::EncryptedCacheFlag() const {
    return engine::Preferences::GetString(_encryptedCacheFlagKey);
}

std::string LocalizationCache::Decipher(std::span<const std::uint8_t> bytes, std::string_view key) {
    // A local AesCrypto is used because this method is static and cannot reach the member. An
    // empty result is taken as the sign of failure.
    std::string text = foundation::AesCrypto().Decrypt(bytes, key);
    if (text.empty()) {
        throw UnreadableLocalizationCache("the localization cache does not decipher under the cache key");
    }
    return text;
}

std::string LocalizationCache::CacheKey() {
    return engine::Settings::GetString(CacheKeySetting);
}

}  // namespace localization
