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
    bool help = false;
};

// Throws std::invalid_argument with a readable message for an unknown flag or a bad value.
CommandLine ParseCommandLine(int argc, const char* const* argv);

const char* Usage();

}  // namespace tessaly
