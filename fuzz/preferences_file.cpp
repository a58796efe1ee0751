// Fuzz target for preferences.json: any bytes either load, or are moved aside with the store
// starting empty; never a crash, a hang or an exception out of the store.

#include <unistd.h>  // getpid
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"

namespace {

struct DataFolder {
    DataFolder() : path(std::filesystem::temp_directory_path() / ("fuzz_preferences-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        engine::Settings::Set("data_dir", path.string());
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const DataFolder& Folder() {
    static const DataFolder folder;
    return folder;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder().path)) {
        std::filesystem::remove(entry.path(), ignored);
    }
    std::ofstream out(Folder().path / "preferences.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.good()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteInput(data, size);
    try {
        engine::Preferences::Reload();
        for (const char* key : {"a", "token", "volume"}) {
            engine::Preferences::GetInt(key);
            engine::Preferences::GetFloat(key);
            engine::Preferences::GetString(key);
        }
        if (!engine::Preferences::Save()) {
            std::abort();  // whatever was loaded can be written back
        }
        engine::Preferences::Reload();
    } catch (...) {
        std::abort();
    }
    return 0;
}
