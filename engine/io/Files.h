#pragma once
// Whole-file reads and crash-safe writes. Every file the game keeps goes through here, so a
// power cut or a full disk leaves either the old contents or the new, never half of each.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // Writes beside the target under a unique temp name, flushes to the disk and renames over
    // the target. Creates missing parent folders. On failure the target is untouched, the
    // temp file is removed and `error` (when given) says what went wrong.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            std::string* error = nullptr);
    // The same without waiting for the disk: the old file is removed first and the new one
    // renamed into its place, so a killed process leaves the file whole, or none and a temp
    // file; a power loss may leave it empty. For a second copy of what WriteAtomic just wrote,
    // which only matters while the first stands damaged.
    static bool WriteAtomicUnflushed(const std::filesystem::path& path, std::string_view bytes,
                                     std::string* error = nullptr);
    // The whole file, or nothing when it is missing or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);

    static bool Exists(const std::filesystem::path& path);
    // Removes a file; a missing file counts as removed.
    static bool Remove(const std::filesystem::path& path, std::string* error = nullptr);
    // Moves a damaged file out of the way under a name no earlier one holds,
    // "<file>.<label>-<UTC time>" with "-2", "-3"... when that is taken, so a second damaged
    // file never replaces the first. The new path, or nothing with the reason in `error`.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view label,
                                                          std::string* error = nullptr);
    // The temp files WriteAtomic left beside `path` in processes that are gone (killed before
    // their rename); the ones of running processes may still be written and are not listed.
    static std::vector<std::filesystem::path> StaleTemps(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace engine
