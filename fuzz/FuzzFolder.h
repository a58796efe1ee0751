#pragma once
// Files for the fuzz targets that read their input from disk: a folder of their own per
// process, and each input written there afresh.

#include <unistd.h>  // getpid

#include <cstdlib>  // std::abort
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzing {

// "<temp>/<name>-<pid>", removed with its contents when the process ends normally.
struct FuzzFolder {
    explicit FuzzFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::filesystem::path path;
};

// A new file each time: truncating one that holds data makes some file systems flush it. A
// write that fails aborts, since the input would go untested.
inline void WriteInputFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::remove(file);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
        std::abort();
    }
}

}  // namespace fuzzing
