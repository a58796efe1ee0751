// Start-up of the game headless, as the game's executable does it: settings, the engine, then
// the game's own start-up (the types scene data names, the main-thread runner, the scene named
// by "first_scene", the addressable queue runner), then frames until the game manager has its
// first state. Target: below 100 ms.
//
// The first scene is the player's, "EntryPointLoading": the studio intro, then the entry scene
// whose start-up signs in, starts billing and analytics and waits for its readiness steps
// before it loads the game scene. The local services run in-process, so every step becomes
// ready as on a connected phone. The intro's own fade is left out: the bench loads the intro
// scene with its fade and its time limit set to 0 (an in-memory copy of the scene document), so
// the intro ends on its first frames. The legal wizard waits for the player's answers, so it is
// left out the same way: the bench's entry scene loads the game scene as its initial scene.
// Headless frames run as fast as they can, far faster than
// the services answer, so the readiness steps' time-out ("startup.step_timeout_seconds", counted
// in frames of 1/30 s) is set out of reach: the steps wait for the answers, as the 20 s of a
// phone's paced frames cover them.
//
// Measured twice: a first run, which makes and saves a fresh profile, and a returning player,
// whose profile is read from the save file the run before left.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/tessaly/GameStart.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchWorld.h"
#include "bench/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "foundation/MainThreadRunner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "server/LocalServices.h"
#include "server/ServerSettings.h"

namespace bench {
namespace {

// A start-up that needs more frames than this never reaches its first state.
constexpr int kMaxStartUpFrames = 1000000;
constexpr const char* kIntroScene = "scenes/EntryPointLoading";
constexpr const char* kEntryScene = "scenes/EntryPoint";
constexpr const char* kGameScene = "Assets/Game/Art/Scenes/main.norvik";

bool HasFirstState() {
    game::GameManager* manager = game::GameManager::Instance();
    return manager != nullptr && manager->TopState() != nullptr;
}

// The scene `key` as shipped, with `fields` set on its components of type `type`.
nlohmann::json ShippedSceneWith(const char* key, const char* type, const nlohmann::json& fields) {
    const nlohmann::json* shipped = engine::Assets::Document(key);
    if (shipped == nullptr) {
        throw std::runtime_error(std::string("no scene ") + key);
    }
    nlohmann::json scene = *shipped;
    for (nlohmann::json& object : scene["objects"]) {
        for (nlohmann::json& component : object["components"]) {
            if (component.value("type", "") == type) {
                component["fields"].update(fields);
            }
        }
    }
    return scene;
}

// Returns the engine, so that its teardown falls outside the measured time.
std::unique_ptr<engine::Engine> StartUp(const TempFolder& dataFolder, const std::string& servicesUrl) {
    LoadSettings(dataFolder);
    for (const char* key : {"account.base_url", "game_backend.base_url", "store.issuer_url"}) {
        engine::Settings::Set(key, servicesUrl);
    }
    engine::Settings::Set("startup.step_timeout_seconds", 3600.0);
    auto engine = std::make_unique<engine::Engine>();
    engine::Assets::AddDocument(kIntroScene, ShippedSceneWith(kIntroScene, "IntroController",
                                                              {{"_totalFadeTime", 0}, {"_forceFinishVideoTime", 0}}));
    engine::Assets::AddDocument(kEntryScene, ShippedSceneWith(kEntryScene, "InitializationManager",
                                                              {{"_initialSceneName", kGameScene}}));
    tessaly::StartGame(tessaly::StartOptions());
    for (int frame = 0; !HasFirstState(); ++frame) {
        if (frame == kMaxStartUpFrames) {
            throw std::runtime_error("the first scene has no state after " + std::to_string(frame) + " frames");
        }
        engine->Step();
    }
    return engine;
}

// Each start-up finds the process as a new one would: no profile, no runner set up.
void ForgetLastStartUp() {
    game::PlayerData::Destroy();
    foundation::MainThreadRunner::Reset();
}

// Start-up time and allocations; the engine's teardown after each one is left out of both.
void BM_StartUpToFirstState(benchmark::State& state, bool firstRun) {
    TempFolder dataFolder;
    TempFolder servicesFolder;
    LoadSettings(dataFolder);
    server::LocalServices services(server::ServerSettings::FromSettings(servicesFolder.Path()));
    const std::string servicesUrl = "http://127.0.0.1:" + std::to_string(services.Start("127.0.0.1", 0));
    std::uint64_t allocations = 0;
    if (!firstRun) {
        ForgetLastStartUp();
        StartUp(dataFolder, servicesUrl);
    }
    for (auto _ : state) {
        if (firstRun) {
            engine::Files::Remove(dataFolder.Path() / "save.bin");
        }
        ForgetLastStartUp();
        AllocationScope startUp;
        auto started = std::chrono::steady_clock::now();
        std::unique_ptr<engine::Engine> engine;
        try {
            engine = StartUp(dataFolder, servicesUrl);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        allocations += startUp.Count();
        engine.reset();
    }
    ForgetLastStartUp();
    engine::Settings::Reset();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK_CAPTURE(BM_StartUpToFirstState, first_run, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstState, returning_player, false)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace bench
