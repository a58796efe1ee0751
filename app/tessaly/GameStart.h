#pragma once
// The game's start-up, the one every way of running it takes: the executable (in its window or
// headless), the end-to-end tests and the benchmarks. It runs once the engine exists: the
// types scene data names, the main-thread runner, the SDKs' stand-ins, the services when the
// first scene is not an entry scene (which starts them itself), the seed, the clock, the first
// scene, the addressable queue runner and, when asked, the scripted player.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Time.h"

namespace tessaly {

namespace bot {
class ScriptedPlayer;
}

struct StartOptions {
    // The session's seed: of the shared generator, of every run's track (through the "seed"
    // setting) and of the scripted player. Unset: the generator keeps the seed it has, each
    // run seeds its track from the clock and the player draws from 0.
    std::optional<std::int32_t> seed;
    // Unset: the scripted session's clock when the scripted player plays, else the machine's.
    std::optional<engine::WallClock> clock;
    // Empty: the scene the "first_scene" setting names ("EntryPointLoading" as shipped), "main"
    // without one.
    std::string firstScene;
    // Sets the "data_dir" setting; unset: the setting stays as it is.
    std::optional<std::filesystem::path> dataFolder;
    bool scriptedPlayer = false;
    // Runs the scripted player plays before it quits the game; 0: it never quits.
    std::int32_t runs = 1;
    // The link the game is launched with, as the phone's deep-link plugin would give it.
    std::string deepLink;
};

// Returns the scripted player, persistent across scene loads; null when none was asked for.
bot::ScriptedPlayer* StartGame(const StartOptions& options);

}  // namespace tessaly
