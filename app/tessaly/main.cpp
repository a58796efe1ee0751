// The game. In a window by default: the frame loop on measured time from the first scene named
// by the "first_scene" setting, until the window closes or the game quits. Headless: the same
// on a fixed step of 1/30 s, for --frames N or until the game quits.

#include <cstdio>
#include <exception>
#include <optional>

#include "app/tessaly/CommandLine.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "app/tessaly/bot/SessionClock.h"
#include "app/tessaly/window/WindowRun.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "foundation/MainThreadRunner.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/GameTypes.h"
#include "services/localization/LocalizationTypes.h"

namespace {

// Once the engine exists: the types scene data names, the main-thread runner, the seed and
// the first scene.
void StartGame(const tessaly::CommandLine& line) {
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    game::RegisterGameTypes();
    foundation::MainThreadRunner::Install();
    if (line.seed) {
        engine::Random::InitState(*line.seed);
    }
    if (line.bot) {
        engine::Time::SetWallClock(tessaly::bot::SessionClock());
    }
    engine::SceneManager::LoadSceneNow(engine::Settings::GetString("first_scene", "main"));
    // Screens load through the main queue; a first scene without a runner still gets one.
    foundation::AddressableQueueRunner::EnsureInstance();
    if (line.bot) {
        // Persistent, so it keeps its tally and its generator across the scenes it plays through.
        engine::SceneObject& player = engine::SceneObject::Create("ScriptedPlayer");
        engine::SceneManager::DontDestroyOnLoad(player);
        player.AddComponent<tessaly::bot::ScriptedPlayer>().Configure(line.seed.value_or(0), line.runs.value_or(1));
    }
}

int RunHeadless(const tessaly::CommandLine& line) {
    engine::Engine engine;
    engine::NullRenderer nothing;
    engine.SetRenderer(&nothing);
    StartGame(line);
    std::optional<tessaly::bot::MenuPresser> menus;
    if (const auto* player = engine::SceneManager::FindFirstObjectOfType<tessaly::bot::ScriptedPlayer>()) {
        menus.emplace(engine, *player);
    }

    std::int64_t frames = 0;
    while (!engine.QuitRequested() && (!line.frames || frames < *line.frames)) {
        engine.Step(engine::Engine::kFixedStep);
        ++frames;
        if (menus) {
            menus->Tick();
        }
    }
    engine.SendApplicationQuit();
    engine::Log::Info("headless run ended after " + std::to_string(frames) + " frames");
    return 0;
}

int RunWindowed(const tessaly::CommandLine& line) {
    tessaly::window::WindowRunOptions options;
    options.frames = line.frames;
    if (line.screenshot) {
        options.screenshot = *line.screenshot;
    }
    return tessaly::window::RunWindow(options, [&line] { StartGame(line); });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        tessaly::CommandLine line = tessaly::ParseCommandLine(argc, argv);
        if (line.help) {
            std::fputs(tessaly::Usage(), stdout);
            return 0;
        }
        engine::Settings::Load(argc, argv);
        if (line.dataDir) {
            engine::Settings::Set("data_dir", *line.dataDir);
        }
        return line.headless ? RunHeadless(line) : RunWindowed(line);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tessaly: %s\n%s", e.what(), tessaly::Usage());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessaly: %s\n", e.what());
        return 1;
    }
}
