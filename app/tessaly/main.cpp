// The game. Headless: the frame loop on a fixed step of 1/30 s from the first scene named by
// the "first_scene" setting, for --frames N or until the game quits.

#include <cstdio>
#include <exception>

#include "app/tessaly/CommandLine.h"
#include "app/tessaly/SpineState.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "foundation/FoundationTypes.h"
#include "foundation/MainThreadRunner.h"
#include "game/GameTypes.h"
#include "services/localization/LocalizationTypes.h"

namespace {

int RunHeadless(const tessaly::CommandLine& line) {
    engine::Engine engine;
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    game::RegisterGameTypes();
    tessaly::RegisterSpineTypes();
    foundation::MainThreadRunner::Install();
    if (line.seed) {
        engine::Random::InitState(*line.seed);
    }
    engine::SceneManager::LoadSceneNow(engine::Settings::GetString("first_scene", "Spine"));

    std::int64_t frames = 0;
    while (!engine.QuitRequested() && (!line.frames || frames < *line.frames)) {
        engine.Step(engine::Engine::kFixedStep);
        ++frames;
    }
    engine.SendApplicationQuit();
    engine::Log::Info("headless run ended after " + std::to_string(frames) + " frames");
    return 0;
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
        if (!line.headless) {
            std::fputs("tessaly: this build has no window yet; run it with --headless\n", stderr);
            return 2;
        }
        return RunHeadless(line);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tessaly: %s\n%s", e.what(), tessaly::Usage());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessaly: %s\n", e.what());
        return 1;
    }
}
