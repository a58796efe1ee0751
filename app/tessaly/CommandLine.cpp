/*
 * Turns the argument list into a CommandLine in one pass, then checks the flags that depend on one
 * another. Those checks wait until the loop is over, so the order of the flags does not matter to
 * them. Bad input throws std::invalid_argument with a message naming the flag, and no half-filled
 * result is returned. Settings overrides are only stepped over here, not stored.
 */
#include "app/tessaly/CommandLine.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace tessaly {
namespace {

// The whole text has to be a number in the range of N: "12x" and "" are refused, and so is
// 3000000000 for a 32-bit int. A minus sign is accepted, so callers check the lower limit
// themselves.
template <class N>
N Number(std::string_view flag, std::string_view text) {
    N value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(std::string(flag) + " expects a whole number, not '" + std::string(text) + "'");
    }
    return value;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as a
        // flag. It is taken whatever it looks like, which lets "--seed -3" through.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                throw std::invalid_argument(std::string(arg) + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--frames") {
            line.frames = Number<std::int64_t>(arg, value());
            // 0 passes here and is refused further down only together with --screenshot.
            if (*line.frames < 0) {
                throw std::invalid_argument("--frames cannot be negative");
            }
        } else if (arg == "--bot") {
            line.bot = true;
        } else if (arg == "--runs") {
            line.runs = Number<int>(arg, value());
            if (*line.runs < 1) {
                throw std::invalid_argument("--runs needs at least 1 run");
            }
        } else if (arg == "--data-dir") {
            line.dataDir = std::string(value());
            // An empty folder would silently become the default one, the player's real profile.
            if (line.dataDir->empty()) {
                throw std::invalid_argument("--data-dir needs a folder, not an empty text");
            }
        } else if (arg == "--deep-link") {
            line.deepLink = std::string(value());
        } else if (arg == "--screenshot") {
            line.screenshot = std::string(value());
        } else if (arg == "--seed") {
            line.seed = Number<int>(arg, value());
        } else if (arg == "--set") {
            // The call is still needed to step over key=value, which would otherwise be an unknown
            // argument.
            value();  // engine::Settings reads it
        } else if (arg.starts_with("--set=")) {
            // The value is part of this same argument, so there is no second one to step over.
            continue;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a later bad argument still throws.
            line.help = true;
        } else {
            throw std::invalid_argument("unknown argument '" + std::string(arg) + "'");
        }
    }
    if (line.screenshot && line.headless) {
        throw std::invalid_argument("--screenshot draws the window, so it cannot go with --headless");
    }
    // Both a missing count and --frames 0 are refused, as neither names a frame to write.
    if (line.screenshot && (!line.frames || *line.frames < 1)) {
        throw std::invalid_argument("--screenshot needs --frames N with N at least 1: the frame to write");
    }
    if (line.runs && !line.bot) {
        throw std::invalid_argument("--runs counts the scripted player's runs, so it needs --bot");
    }
    return line;
}

const char* Usage() {
    // The lines join into one string literal, so the pointer stays valid for the whole run and
    // callers must not free it.
    return "usage: tessaly [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--seed S]\n"
           "               [--bot [--runs N]] [--deep-link URL] [--set key=value ...]\n"
           "  (no flag)          play in a window: arrow keys, a mouse drag to swipe, Escape to go back\n"
           "  --headless         run without a window on a fixed step of 1/30 s\n"
           "  --frames N         stop after N frames (default: until the game quits)\n"
           "  --screenshot FILE  write frame N of the window to FILE as PNG, then quit; the\n"
           "                     frames run on the fixed step, so the picture is reproducible\n"
           "  --data-dir DIR     the persistent data folder (default: the 'data_dir' setting)\n"
           "  --seed S           seed of the session: every run's track, the shared random generator\n"
           "                     and the scripted player (default: each run's track from the clock)\n"
           "  --bot              a scripted player plays on the fixed step, one JSON line per run\n"
           "                     (in the window too, which then draws every step unpaced)\n"
           "  --runs N           with --bot: quit after N runs (default 1)\n"
           "  --deep-link URL    launch as if by this link (only https pages of the hosts in the\n"
           "                     setting deep_links.allowed_hosts open)\n"
           "  --set key=value    override a setting of config/settings.json\n";
}

}  // namespace tessaly
