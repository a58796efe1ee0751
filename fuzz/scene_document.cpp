// Fuzz target for scene and asset documents read through the type registry: any bytes as a
// file of the assets folder either load as a scene, a template or a typed asset, or are
// refused with a logged error; never a crash, a hang or an exception out of the loader.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "foundation/FoundationTypes.h"
#include "fuzz/FuzzFolder.h"
#include "game/GameTypes.h"
#include "services/localization/LocalizationTypes.h"

namespace {

constexpr const char* Key = "fuzz/document";

const fuzzing::FuzzFolder& Root() {
    static const fuzzing::FuzzFolder root("fuzz_scene");
    return root;
}

// Never destroyed: at exit its teardown would walk the objects the last input left through
// buffers of the scene layer that the exit has already freed.
engine::Engine& TheEngine() {
    static engine::Engine* engine = new engine::Engine;
    return *engine;
}

std::filesystem::path InputFile() { return Root().path / "assets" / (std::string(Key) + ".json"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    std::filesystem::create_directories(InputFile().parent_path());
    std::filesystem::create_directories(Root().path / "data");
    engine::Settings::Set("assets_dir", (Root().path / "assets").string());
    engine::Settings::Set("data_dir", (Root().path / "data").string());
    TheEngine();
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteInputFile(InputFile(), std::string_view(reinterpret_cast<const char*>(data), size));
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
