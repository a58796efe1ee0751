#pragma once
// Whole-file reads and crash-safe writes. Every file the game keeps goes through here, so a
// power cut or a full disk leaves either the old contents or the new, never half of each.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // Writes beside the target under a unique temp name, flushes to the disk and renames over
    // the target. Creates missing parent folders. On failure the target is untouched, the
    // temp file is removed and `error` (when given) says what went wrong.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            std::string* error = nullptr);
    // The whole file, or nothing when it is missing or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);

    static bool Exists(const std::filesystem::path& path);
    // Removes a file; a missing file counts as removed.
    static bool Remove(const std::filesystem::path& path, std::string* error = nullptr);
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace engine
