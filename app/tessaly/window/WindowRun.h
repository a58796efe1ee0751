#pragma once
// The game in its desktop window: the frame loop on measured time, paced to the game's target
// frame rate, drawing every frame; for a number of frames or until the game quits (the
// window's close button asks it to). With a screenshot path, the last frame is written there
// as PNG.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace engine {
class Engine;
}

namespace tessaly::window {

struct WindowRunOptions {
    std::optional<std::int64_t> frames;
    std::optional<std::filesystem::path> screenshot;  // needs frames
    // Every frame one fixed step, as headless, drawn as soon as it is done: a scripted player
    // then plays as it does headless, and its frames can be looked at one by one.
    bool fixedStep = false;
};

// `startGame` runs once the engine and the window exist, and loads the first scene; what it
// returns, when set, runs after every frame. Returns the process's exit code; problems are
// printed to stderr.
int RunWindow(const WindowRunOptions& options,
              const std::function<std::function<void()>(engine::Engine&)>& startGame);

}  // namespace tessaly::window
