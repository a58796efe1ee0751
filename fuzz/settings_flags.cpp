// Fuzz target for the configuration: settings.json and the command line together. The input
// is the file's text, then a NUL and the arguments separated by NULs. Load either succeeds or
// throws std::runtime_error naming the file; the command line either parses or is refused as
// std::invalid_argument; no typed read ever throws.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort, setenv
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/tessaly/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "fuzz/FuzzFolder.h"

namespace {

const std::filesystem::path& SettingsFile() {
    static const fuzzing::FuzzFolder folder("fuzz_settings");
    static const std::filesystem::path file = [] {
        ::setenv("TESSALY_CONFIG_DIR", folder.path.c_str(), 1);
        return folder.path / "settings.json";
    }();
    return file;
}

std::vector<std::string> Split(std::string_view rest) {
    std::vector<std::string> parts{"tessaly"};
    while (!rest.empty()) {
        std::size_t end = rest.find('\0');
        parts.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return parts;
}

void ReadEveryType(std::string_view key) {
    engine::Settings::GetString(key);
    engine::Settings::GetInt(key);
    engine::Settings::GetDouble(key);
    engine::Settings::GetBool(key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find('\0');
    fuzzing::WriteInputFile(SettingsFile(), input.substr(0, split));
    std::vector<std::string> args = Split(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    try {
        tessaly::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    } catch (const std::invalid_argument&) {
    }
    engine::Settings::Reset();
    try {
        engine::Settings::Load(static_cast<int>(argv.size()), argv.data());
    } catch (const std::runtime_error& error) {
        if (std::string_view(error.what()).find(SettingsFile().string()) == std::string_view::npos) {
            std::abort();  // the error names the file
        }
        return 0;
    }
    for (const char* key : {"value", "screen.width", "app.version", "json.max_depth"}) {
        ReadEveryType(key);
    }
    for (const std::string& arg : args) {
        ReadEveryType(arg.substr(0, arg.find('=')));
    }
    return 0;
}
