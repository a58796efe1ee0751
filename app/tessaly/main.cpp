// The game. In a window by default: the frame loop on measured time from the first scene named
// by the "first_scene" setting, until the window closes or the game quits. Headless: the same
// on a fixed step of 1/30 s, for --frames N or until the game quits. The scripted player
// (--bot) plays on the fixed step in either.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/tessaly/CommandLine.h"
#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "app/tessaly/window/WindowRun.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/NullRenderer.h"
#include "game/flow/PlayerData.h"

namespace {

tessaly::StartOptions StartOptionsOf(const tessaly::CommandLine& line) {
    tessaly::StartOptions options;
    options.seed = line.seed;
    if (line.dataDir) {
        options.dataFolder = *line.dataDir;
    }
    options.scriptedPlayer = line.bot;
    options.runs = line.runs.value_or(1);
    options.deepLink = line.deepLink.value_or("");
    return options;
}

int RunHeadless(const tessaly::CommandLine& line) {
    engine::Engine engine;
    engine::NullRenderer nothing;
    engine.SetRenderer(&nothing);
    const tessaly::bot::ScriptedPlayer* player = tessaly::StartGame(StartOptionsOf(line));
    std::optional<tessaly::bot::MenuPresser> menus;
    if (player != nullptr) {
        menus.emplace(engine, *player);
    }
    // Content that cannot be read ends a headless run: nobody is there to see the menu.
    auto pressMenus = [&menus] {
        if (!engine::Application::FirstFault().empty()) {
            engine::Application::Quit();
        }
        if (menus) {
            menus->Tick();
        }
    };
    const std::int64_t frames =
        engine.RunFrames(line.frames.value_or(engine::Engine::kUntilQuit), engine::Engine::kFixedStep, pressMenus);
    engine.SendApplicationQuit();
    engine::Log::Info("headless run ended after " + std::to_string(frames) + " frames");
    if (std::string fault = engine::Application::FirstFault(); !fault.empty()) {
        std::fprintf(stderr, "tessaly: %s\n", fault.c_str());
        return 1;
    }
    if (game::PlayerData::SavesFailed()) {
        std::fprintf(stderr, "tessaly: progress could not be saved in %s\n",
                     engine::Application::PersistentDataPath().string().c_str());
        return 1;
    }
    return 0;
}

int RunWindowed(const tessaly::CommandLine& line) {
    tessaly::window::WindowRunOptions options;
    options.frames = line.frames;
    if (line.screenshot) {
        options.screenshot = *line.screenshot;
    }
    // A screenshot is of frame N at the fixed step, so the same command gives the same picture
    // however loaded the machine is.
    options.fixedStep = line.bot || line.screenshot.has_value();
    const tessaly::StartOptions start = StartOptionsOf(line);
    std::optional<tessaly::bot::MenuPresser> menus;
    return tessaly::window::RunWindow(options, [&start, &menus](engine::Engine& engine) -> std::function<void()> {
        const tessaly::bot::ScriptedPlayer* player = tessaly::StartGame(start);
        if (player == nullptr) {
            return {};
        }
        menus.emplace(engine, *player);
        return [&menus] { menus->Tick(); };
    });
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
        return line.headless ? RunHeadless(line) : RunWindowed(line);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tessaly: %s\n%s", e.what(), tessaly::Usage());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessaly: %s\n", e.what());
        return 1;
    }
}
