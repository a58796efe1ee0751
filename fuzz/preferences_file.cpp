// Fuzz target for preferences.json: any bytes either load, or are moved aside with the store
// starting empty; never a crash, a hang or an exception out of the store.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"
#include "fuzz/FuzzFolder.h"

namespace {

const fuzzing::FuzzFolder& Folder() {
    static const fuzzing::FuzzFolder folder("fuzz_preferences");
    return folder;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder().path)) {
        std::filesystem::remove(entry.path(), ignored);
    }
    fuzzing::WriteInputFile(Folder().path / "preferences.json",
                            std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    engine::Settings::Set("data_dir", Folder().path.string());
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
