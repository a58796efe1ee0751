// Fuzz target for the profile's save file: any bytes either read into a profile whose
// selections fit its lists, or fail with a reported error; never a crash, a hang or a huge
// allocation.

#include <unistd.h>  // getpid
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "game/flow/PlayerData.h"

namespace {

// One folder per process, removed when the process ends normally.
struct InputFolder {
    InputFolder() : path(std::filesystem::temp_directory_path() / ("fuzz_save_file-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::string& SavePath() {
    static const InputFolder folder;
    static const std::string path = (folder.path / "save.bin").string();
    return path;
}

// A new file each time: truncating one that holds data makes some file systems flush it.
void WriteInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove(SavePath());
    std::ofstream out(SavePath(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.good()) {
        std::abort();
    }
}

bool Fits(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteInput(data, size);
    game::PlayerData profile;
    profile.saveFile = SavePath();
    try {
        profile.Read();
    } catch (const std::runtime_error&) {
        if (profile.Fulfilled || !profile.characters.empty() || !profile.missions.empty()) {
            std::abort();  // a failed read must leave the profile untouched
        }
        return 0;
    }
    if (!profile.Fulfilled || !Fits(profile.usedCharacter, profile.characters.size()) ||
        !Fits(profile.usedTheme, profile.themes.size())) {
        std::abort();
    }
    for (const auto& mission : profile.missions) {
        if (mission == nullptr) {
            std::abort();
        }
    }
    return 0;
}
