#pragma once
// The last good remote text of one language, kept on the device enciphered, with the ETag it
// was served under. A HEAD request tells whether the server's file is still the one cached.
//
// Stored per language code: the file <persistent data>/Grendova/Localization/<code> (the bare
// AES-256-CBC ciphertext of the UTF-8 text under the cache key, as AesCrypto writes it), the
// preference "com.grendova.cache.localization.<code>" (the ETag) and "EncryptedCacheFlag<code>"
// ("encrypted" once the file was written enciphered). A stored file that cannot be read or
// deciphered gives up its ETag, so the next check downloads the text again.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"
#include "foundation/security/AesCrypto.h"
#include "services/localization/CacheUpdateRequest.h"

namespace localization {

// The stored text is missing, unreadable or does not decipher under the cache key.
class UnreadableLocalizationCache : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizationCache {
public:
    static constexpr const char* CONTENT_HASH_HEADER = "etag";
    static constexpr const char* LOCAL_CONTENT_HASH_KEY_PREFIX = "com.grendova.cache.localization.";
    static constexpr const char* STORAGE_PATH_PREFIX = "/Grendova/Localization/";
    static constexpr const char* ENCRYPTED_CACHE_FLAG_KEY_SUFIX = "EncryptedCacheFlag";
    static constexpr const char* ENCRYPTED = "encrypted";
    static constexpr int REQUEST_TIMEOUT_SECONDS = 10;
    // The setting that holds the cache key: 32 ASCII characters, the AES-256 key's bytes.
    static constexpr const char* CacheKeySetting = "localization.cache_key";

    // `language` is the validated code; it names a file, so anything but letters, digits, '-'
    // and '_' throws std::invalid_argument. Creates the cache folder when missing.
    LocalizationCache(std::string language, std::string remoteURL);

    // Whether the server's ETag for the text equals the stored one. Without the "encrypted"
    // flag the old ETag and file are dropped and the answer is false without any request.
    engine::Task<bool> IsUpToDate();

    // The deciphered text of the file. Throws UnreadableLocalizationCache (and evicts the ETag)
    // when it is missing, unreadable or does not decipher.
    std::string GetStoredValue(const std::filesystem::path& storagePath);
    std::string StoredValue() { return GetStoredValue(_storagePath); }

    // Enciphers and writes the text, then keeps its ETag; a failure is logged as
    // CouldNotUpdateLocalizationCache and leaves the old ETag.
    void UpdateWith(const CacheUpdateRequest& request);
    // Drops the stored ETag, so the next check counts the cache as stale.
    void Evict();

    std::string LocalHash() const;
    std::string EncryptedCacheFlag() const;
    const std::filesystem::path& StoragePath() const { return _storagePath; }

    // The text of a cache file's bytes under `key`. Throws UnreadableLocalizationCache when they
    // do not decipher to text (an empty text is never written, so it counts as a failure).
    static std::string Decipher(std::span<const std::uint8_t> bytes, std::string_view key);
    // The cache key from the settings ("" when unset, which no file deciphers under).
    static std::string CacheKey();

private:
    std::filesystem::path _storagePath;
    std::string _localHashPlayerPrefKey;
    std::string _encryptedCacheFlagKey;
    std::string _remoteURL;
    foundation::AesCrypto _aesCrypto;
};

}  // namespace localization
