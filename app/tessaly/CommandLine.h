#pragma once
// The game's own flags. Settings flags ("--set key=value") are left to engine::Settings.

#include <cstdint>
#include <optional>
#include <string>

namespace tessaly {

struct CommandLine {
    bool headless = false;
    std::optional<std::int64_t> frames;  // run this many frames, then quit
    std::optional<std::string> dataDir;
    std::optional<int> seed;
    std::optional<std::string> screenshot;  // PNG of the last frame; the window only, with frames
    bool bot = false;             // the scripted player plays; headless only
    std::optional<int> runs;      // with --bot: quit after this many runs
    std::optional<std::string> deepLink;  // the link the game is launched with
    bool help = false;
};

// Throws std::invalid_argument with a readable message for an unknown flag, a bad value or
// flags that do not go together.
CommandLine ParseCommandLine(int argc, const char* const* argv);

const char* Usage();

}  // namespace tessaly
