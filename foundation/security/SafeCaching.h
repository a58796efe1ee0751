#pragma once
// A file cache whose entries carry an HMAC-SHA-256 signature file, so an entry changed on
// disk is refused instead of used. The data file holds the payload unchanged; the signature
// file holds the 32 raw bytes of HMAC-SHA-256 under the Base64-decoded key.
//
// File names are resolved inside a folder the caller gives, and may come from outside: a
// name that would leave the folder (absolute, or climbing with "..") is refused.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/security/Bytes.h"

namespace foundation {

class SafeCaching {
public:
    // Replaces both files, each atomically: the data first, so a failure between the two
    // leaves an entry that no longer verifies rather than one that verifies wrongly.
    // Throws std::invalid_argument for an empty or malformed key or a name leaving the
    // folder, std::runtime_error when a file cannot be written.
    static void Save(const std::filesystem::path& folder, std::span<const std::uint8_t> data, std::string_view key,
                     std::string_view filePath, std::string_view hashPath);

    // The data, or nothing when the key is empty, either file is missing or the signature does
    // not match. Throws std::invalid_argument for a malformed key or a name leaving the folder.
    static std::optional<Bytes> Load(const std::filesystem::path& folder, std::string_view hashKey,
                                     std::string_view filePath, std::string_view hashPath);
};

}  // namespace foundation
