/*
 * Keeps a cache entry as two files, the data and its HMAC-SHA-256 signature, and hands the data
 * back only if the signature matches under the caller's key. On loading, an empty key, an
 * unreadable file or a mismatch gives no value, while a bad file name throws. The signature file
 * holds raw bytes, so both directions convert to or from the Base64 that HmacSha256 uses.
 */
#include "foundation/security/SafeCaching.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "foundation/security/Base64.h"
#include "foundation/security/HmacSha256.h"

namespace foundation {
namespace {

// Judges the name by its text alone, without touching the disk. "a/b.bin" is accepted, while "/x",
// "../x" and even "a/../b" are refused.
std::filesystem::path InsideFolder(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("cache file name is empty or holds a NUL character");
    }
    std::filesystem::path relative(name);
    // Joining a rooted path with operator/ can discard the folder, so such a name is refused
    // before the join.
    if (relative.has_root_path()) {
        throw std::invalid_argument("cache file name must be relative: " + std::string(name));
    }
    for (const auto& part : relative) {
        if (part == "..") {
            throw std::invalid_argument("cache file name must stay inside its folder: " + std::string(name));
        }
    }
    std::filesystem::path normal = relative.lexically_normal();
    // Catches names such as "dir/" and ".", which point at a folder.
    if (!normal.has_filename() || normal.filename() == ".") {
        throw std::invalid_argument("cache file name names no file: " + std::string(name));
    }
    return folder / relative;
}

void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (!engine::Files::WriteAtomic(path, AsText(bytes), &error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

void SafeCaching::Save(const std::filesystem::path& folder, std::span<const std::uint8_t> data, std::string_view key,
                       std::string_view filePath, std::string_view hashPath) {
    // Load refuses an empty key, so an entry saved with one could never be read back.
    if (key.empty()) {
        throw std::invalid_argument("cache signing key is empty");
    }
    std::filesystem::path dataFile = InsideFolder(folder, filePath);
    std::filesystem::path hashFile = InsideFolder(folder, hashPath);
    // Signing comes before both writes, so a malformed key throws while the existing files are
    // still untouched.
    Bytes signature = Base64::Decode(HmacSha256(std::string(key)).Sign(data));
    Write(dataFile, data);
    Write(hashFile, signature);
}

std::optional<Bytes> SafeCaching::Load(const std::filesystem::path& folder, std::string_view hashKey,
                                       std::string_view filePath, std::string_view hashPath) {
    // Names are checked before the key, so a bad name throws even when the key is empty.
    std::filesystem::path dataFile = InsideFolder(folder, filePath);
    std::filesystem::path hashFile = InsideFolder(folder, hashPath);
    if (hashKey.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> data = engine::Files::ReadAll(dataFile);
    std::optional<std::string> signature = engine::Files::ReadAll(hashFile);
    if (!data || !signature) {
        return std::nullopt;
    }
    // Verifies the bytes already in memory, the same ones returned below, so a later change to the
    // file has no effect. A malformed key still throws from here.
    if (!HmacSha256(std::string(hashKey)).Verify(*data, Base64::Encode(AsBytes(*signature)))) {
        engine::Log::Warning("Cached file " + dataFile.string() + " does not match its signature; ignored");
        return std::nullopt;
    }
    return Bytes(data->begin(), data->end());
}

}  // namespace foundation
