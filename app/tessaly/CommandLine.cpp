#include "app/tessaly/CommandLine.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace tessaly {
namespace {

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
            if (*line.frames < 0) {
                throw std::invalid_argument("--frames cannot be negative");
            }
        } else if (arg == "--data-dir") {
            line.dataDir = std::string(value());
        } else if (arg == "--seed") {
            line.seed = Number<int>(arg, value());
        } else if (arg == "--set") {
            value();  // engine::Settings reads it
        } else if (arg.starts_with("--set=")) {
            continue;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else {
            throw std::invalid_argument("unknown argument '" + std::string(arg) + "'");
        }
    }
    return line;
}

const char* Usage() {
    return "usage: tessaly [--headless] [--frames N] [--data-dir DIR] [--seed S] [--set key=value ...]\n"
           "  --headless       run without a window on a fixed step of 1/30 s\n"
           "  --frames N       stop after N frames (default: until the game quits)\n"
           "  --data-dir DIR   the persistent data folder (default: the 'data_dir' setting)\n"
           "  --seed S         seed of the shared random generator\n"
           "  --set key=value  override a setting of config/settings.json\n";
}

}  // namespace tessaly
