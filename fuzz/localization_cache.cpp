// Fuzz target for the stored remote texts: the bytes of a cache file are deciphered under the
// cache key and the text parsed, as a start-up reads the cache. Any bytes either give a table
// of texts or fail as an unreadable cache or invalid XML; never a crash or another error. The
// same bytes, taken as a text and stored the way the cache writes it, must read back as that
// very text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <optional>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "foundation/security/AesCrypto.h"
#include "services/localization/LocalizationCache.h"
#include "services/localization/LocalizationMap.h"

namespace {

// The corpus's ciphertexts were made under this key (a fixture, not the game's setting).
constexpr const char* kKey = "fuzz-cache-key-0123456789abcdefg";

void DecipherAndParse(std::span<const std::uint8_t> bytes) {
    std::string text;
    try {
        text = localization::LocalizationCache::Decipher(bytes, kKey);
    } catch (const localization::UnreadableLocalizationCache&) {
        return;
    }
    try {
        localization::LocalizationMap::FromRawData(text);
    } catch (const localization::InvalidLocalizationXml&) {
    }
}

void StoreAndReadBack(const std::string& text) {
    std::optional<foundation::Bytes> stored = foundation::AesCrypto().Encrypt(text, kKey);
    if (!stored) {
        return;  // not UTF-8, or empty: the cache refuses to write it
    }
    if (localization::LocalizationCache::Decipher(*stored, kKey) != text) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    DecipherAndParse(bytes);
    StoreAndReadBack(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
