#include "engine/io/Files.h"

#include <atomic>
#include <cerrno>
#include <charconv>  // std::from_chars
#include <csignal>   // kill
#include <cstdio>    // std::rename
#include <cstring>   // std::strerror
#include <ctime>     // std::time, gmtime_r, std::strftime
#include <fcntl.h>   // open
#include <fstream>
#include <iterator>
#include <system_error>
#include <sys/stat.h>  // mkdir, chmod
#include <unistd.h>  // write, fsync, close, unlink, getpid
#include <vector>

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Unique per process and call, so two writers of the same target never share a temp file.
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}

bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

enum class Flush { ToDisk, Later };

bool WriteTemp(const std::filesystem::path& temp, std::string_view bytes, Flush flush, std::string* error) {
    // 0600: the data folder holds tokens and purchase records that are the user's alone.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temp));
        return false;
    }
    bool ok = WriteFully(fd, bytes);
    if (!ok) {
        SetError(error, ErrnoText("cannot write", temp));
    } else if (flush == Flush::ToDisk && ::fsync(fd) != 0) {
        ok = false;
        SetError(error, ErrnoText("cannot flush", temp));
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, ErrnoText("cannot close", temp));
    }
    return ok;
}

// Without this the rename itself may not survive a crash, though the data would.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

// Writes under a unique temp name and renames over the target; flushed, the data and then
// the rename reach the disk before it returns.
bool Replace(const std::filesystem::path& path, std::string_view bytes, Flush flush, std::string* error) {
    if (path.empty() || !path.has_filename()) {
        SetError(error, "cannot write a file without a name: '" + path.string() + "'");
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !Files::CreateDirectories(folder, error)) {
        return false;
    }
    std::filesystem::path temp = TempPathFor(path);
    if (!WriteTemp(temp, bytes, flush, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    // Not flushed, it replaces no file: renamed over one, the file system would write the new
    // data out before the rename returns (as it guards replace-by-rename), which is the wait
    // this write leaves out. So the old file goes first; a kill in between leaves no file
    // and the temp, which start-up removes.
    if (flush == Flush::Later && ::unlink(path.c_str()) != 0 && errno != ENOENT) {
        SetError(error, ErrnoText("cannot replace", path));
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", path));
        ::unlink(temp.c_str());
        return false;
    }
    if (flush == Flush::ToDisk) {
        SyncFolder(folder);
    }
    return true;
}

}  // namespace

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    return Replace(path, bytes, Flush::ToDisk, error);
}

bool Files::WriteAtomicUnflushed(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    return Replace(path, bytes, Flush::Later, error);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::Remove(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) {
        SetError(error, "cannot remove " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> Files::KeepAside(const std::filesystem::path& path, std::string_view label,
                                                      std::string* error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path base = path;
    base += "." + std::string(label) + "-" + stamp;
    std::filesystem::path kept = base;
    for (int n = 2; Exists(kept); ++n) {
        kept = base;
        kept += "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path, kept, ec);
    if (ec) {
        SetError(error, "cannot move " + path.string() + " to " + kept.string() + ": " + ec.message());
        return std::nullopt;
    }
    return kept;
}

std::vector<std::filesystem::path> Files::StaleTemps(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> stale;
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        std::string_view rest = std::string_view(name).substr(prefix.size());
        pid_t pid = 0;
        auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        bool gone = error == std::errc{} && stop != rest.data() + rest.size() && *stop == '-' && pid > 0 &&
                    pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
        if (gone) {
            stale.push_back(it->path());
        }
    }
    return stale;
}

bool Files::CreateDirectories(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path level = path; !level.empty() && !std::filesystem::exists(level, ec);
         level = level.parent_path()) {
        missing.push_back(level);
        if (level == level.parent_path()) {
            break;
        }
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        // Owner-only whatever the umask: the folders hold the profile, tokens and purchases.
        if (::mkdir(level->c_str(), 0700) != 0 && errno != EEXIST) {
            SetError(error, ErrnoText("cannot create folder", *level));
            return false;
        }
        ::chmod(level->c_str(), 0700);
    }
    if (!std::filesystem::is_directory(path, ec)) {
        SetError(error, "cannot create folder " + path.string() + ": a file is in the way");
        return false;
    }
    return true;
}

}  // namespace engine
