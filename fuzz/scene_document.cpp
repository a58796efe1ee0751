// Fuzz target for scene and asset documents read through the type registry: any bytes as a
// file of the assets folder either load as a scene, a template or a typed asset, or are
// refused with a logged error; never a crash, a hang or an exception out of the loader.

#include <unistd.h>  // getpid
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "services/localization/LocalizationTypes.h"

namespace {

constexpr const char* Key = "fuzz/document";

struct Folders {
    Folders() : root(std::filesystem::temp_directory_path() / ("fuzz_scene-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "assets" / "fuzz");
        std::filesystem::create_directories(root / "data");
        engine::Settings::Set("assets_dir", (root / "assets").string());
        engine::Settings::Set("data_dir", (root / "data").string());
    }
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

const Folders& Paths() {
    static const Folders folders;
    return folders;
}

engine::Engine& TheEngine() {
    static engine::Engine engine;
    return engine;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::path file = Paths().root / "assets" / (std::string(Key) + ".json");
    std::filesystem::remove(file);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.good()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    Paths();
    TheEngine();
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteInput(data, size);
    engine::Assets::Clear();
    try {
        if (engine::Assets::Document(Key) == nullptr) {
            return 0;  // refused, with the file named in the log
        }
        engine::SceneManager::LoadSceneNow(Key);
        engine::Assets::Clear();
        if (std::shared_ptr<engine::Template> source = engine::Assets::Load<engine::Template>(Key)) {
            source->Instantiate();
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
