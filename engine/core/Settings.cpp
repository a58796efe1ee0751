/*
 * Answers typed reads of dotted keys from four layers, taking the first that has the key: values
 * set by code, command-line flags, environment variables, then the JSON file. A getter goes
 * through GetTyped, which asks Lookup for a copy of the raw value and hands it to a converter; a
 * value that does not convert is logged and the default is returned. The layers live in one State
 * behind a mutex. A read that no override answers loads the file if that has not happened yet.
 * Load replaces the file and the flags but keeps the overrides, while Reset clears all three.
 */
#include "engine/core/Settings.h"

#include <algorithm>     // std::copy, std::transform
#include <array>
#include <cctype>        // std::toupper, std::tolower
#include <charconv>      // std::from_chars
#include <cmath>         // std::trunc
#include <cstdlib>       // std::getenv
#include <filesystem>
#include <iterator>      // std::back_inserter
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#ifndef TESSALY_DEFAULT_CONFIG_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define TESSALY_DEFAULT_CONFIG_DIR "config"
#endif

namespace engine {
namespace {

using Json = nlohmann::json;
using Layer = std::map<std::string, Json, std::less<>>;

// The file is kept as a tree and walked part by part, while flags and overrides are flat maps
// keyed by the whole dotted key. While loaded is false, the next lookup that gets past the
// overrides reads the file.
struct State {
    std::mutex mutex;
    bool loaded = false;
    Json file = Json::object();
    Layer flags;
    Layer overrides;
};

State& GetState() {
    static State state;
    return state;
}

std::filesystem::path ConfigFolder() {
    const char* fromEnv = std::getenv("TESSALY_CONFIG_DIR");
    // A variable that is set but empty counts as not set.
    if (fromEnv != nullptr && *fromEnv != '\0') {
        return fromEnv;
    }
    return TESSALY_DEFAULT_CONFIG_DIR;
}

// Walks one object per key part: "screen.width" finds "screen" in the root, then "width" inside
// it. The result points into root, so it is good only while root is unchanged; Lookup therefore
// copies it before unlocking.
const Json* FindInFile(const Json& root, std::string_view key) {
    const Json* node = &root;
    while (true) {
        std::size_t dot = key.find('.');
        std::string_view part = key.substr(0, dot);
        // An empty part ends the search for keys such as ".app" or "app..version". The object
        // check ends it for "screen.width.x", where the width is a number.
        if (part.empty() || !node->is_object()) {
            return nullptr;
        }
        auto it = node->find(part);
        if (it == node->end()) {
            return nullptr;
        }
        node = &*it;
        if (dot == std::string_view::npos) {
            return node;
        }
        key.remove_prefix(dot + 1);
    }
}

[[noreturn]] void FailLoad(const std::string& message) {
    Log::Error(message, "Settings");
    throw std::runtime_error(message);
}

Json ReadFile(const std::filesystem::path& path) {
    std::optional<std::string> bytes = Files::ReadAll(path);
    if (!bytes) {
        FailLoad("settings file " + path.string() + " is missing or unreadable");
    }
    std::string error;
    std::optional<Json> parsed = JsonText::Parse(*bytes, JsonText::CeilingDepth, &error);
    if (!parsed) {
        FailLoad("settings file " + path.string() + " is not valid JSON: " + error);
    }
    if (!parsed->is_object()) {
        FailLoad("settings file " + path.string() + " must hold a JSON object");
    }
    // The move is needed to avoid a copy, since the value inside the optional is not itself a
    // local being returned.
    return std::move(*parsed);
}

void ApplyFlag(State& state, std::string_view text) {
    // The split is at the first '=', so "a=b=c" sets a to "b=c". An '=' at position 0 means there
    // is no key.
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        Log::Warning("ignoring malformed flag --set '" + std::string(text) + "': expected key=value",
                     "Settings");
        return;
    }
    std::string key(text.substr(0, equals));
    // An unknown key gets a warning but is still stored. The check reads state.file, so the file
    // must be loaded before flags are applied.
    if (FindInFile(state.file, key) == nullptr) {
        Log::Warning("--set names the setting '" + key + "', which settings.json does not have",
                     "Settings");
    }
    // A repeated key keeps its last value. It is stored as a text and turned into a number or
    // truth value by the getter.
    state.flags[key] = std::string(text.substr(equals + 1));
}

void ApplyFlags(State& state, int argc, const char* const* argv) {
    if (argv == nullptr) {
        return;
    }
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "--set") {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                Log::Warning("ignoring --set without a key=value after it", "Settings");
                return;
            }
            // Stepping i past the value keeps it from being read as an option of its own.
            ApplyFlag(state, argv[++i]);
        } else if (arg.starts_with("--set=")) {
            ApplyFlag(state, arg.substr(6));
        }
    }
}

// The caller must hold state.mutex. ReadFile may throw, and loaded is set last, so a failed load
// is not taken for a finished one.
void LoadLocked(State& state, int argc, const char* const* argv) {
    state.file = ReadFile(ConfigFolder() / "settings.json");
    state.flags.clear();
    ApplyFlags(state, argc, argv);
    state.loaded = true;
}

constexpr std::string_view kEnvironmentPrefix = "TESSALY_";

// The cast keeps std::toupper defined for bytes above 127, which may be negative as char.
char EnvironmentChar(char c) { return c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The variable of `key`, its name built on the stack: the UI's layout reads the screen's size
// settings many times a frame, and a lookup must not allocate.
const char* FromEnvironment(std::string_view key) {
    std::array<char, 128> name{};
    // The >= leaves room for the closing zero: with the 8-character prefix, keys of up to 119
    // characters fit the buffer, and longer ones take the allocating path.
    if (kEnvironmentPrefix.size() + key.size() >= name.size()) {
        return std::getenv(Settings::EnvironmentName(key).c_str());
    }
    char* end = std::copy(kEnvironmentPrefix.begin(), kEnvironmentPrefix.end(), name.begin());
    end = std::transform(key.begin(), key.end(), end, EnvironmentChar);
    *end = '\0';
    return std::getenv(name.data());
}

std::optional<Json> FindInLayer(const Layer& layer, std::string_view key) {
    // The map's std::less<> compares a string_view directly, so no temporary string is built.
    auto it = layer.find(key);
    if (it == layer.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<Json> Lookup(std::string_view key) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Overrides come before the load, so a key that was set can be read even when there is no
    // settings file.
    if (auto value = FindInLayer(state.overrides, key)) {
        return value;
    }
    if (!state.loaded) {
        // A load started by a read has no argv, so it leaves the flags empty.
        LoadLocked(state, 0, nullptr);
    }
    if (auto value = FindInLayer(state.flags, key)) {
        return value;
    }
    if (const char* fromEnv = FromEnvironment(key)) {
        return Json(fromEnv);
    }
    if (const Json* value = FindInFile(state.file, key)) {
        return *value;
    }
    return std::nullopt;
}

void WarnType(std::string_view key, const Json& value, const char* expected) {
    Log::Warning("setting '" + std::string(key) + "' is not " + expected + " but " + JsonText::Describe(value) +
                     "; using the default",
                 "Settings");
}

// Succeeds only if the whole text is the number: "12abc" stops at 'a' and is refused, as are
// leading spaces, a leading '+' and values out of range. std::from_chars ignores the locale, so
// the decimal sign is always a point.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end || text.empty()) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> AsDouble(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return ParseNumber<double>(value.get<std::string>());
    }
    return std::nullopt;
}

std::optional<int> AsInt(const Json& value) {
    constexpr long long Min = std::numeric_limits<int>::min();
    constexpr long long Max = std::numeric_limits<int>::max();
    std::optional<long long> whole;
    if (value.is_number_integer()) {
        whole = value.get<long long>();
    } else if (value.is_string()) {
        // Read as long long first, so "99999999999" parses and is then refused by the int range
        // check below.
        whole = ParseNumber<long long>(value.get<std::string>());
    } else if (value.is_number_float()) {
        // Range first: casting a double that no integer holds is undefined.
        double number = value.get<double>();
        // Both int limits are exact as doubles, so 2147483647.0 passes and 2147483648.0 does not.
        // 2.5 is in range but differs from its truncation, and a NaN fails the comparisons.
        if (number >= static_cast<double>(Min) && number <= static_cast<double>(Max) &&
            number == std::trunc(number)) {
            whole = static_cast<long long>(number);
        }
    }
    if (!whole || *whole < Min || *whole > Max) {
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

std::optional<bool> AsBool(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // Other integers, such as 2, are refused instead of counting as true.
    if (value.is_number_integer() && (value == 0 || value == 1)) {
        return value == 1;
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string text = value.get<std::string>();
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (text == "true" || text == "1" || text == "yes" || text == "on") {
        return true;
    }
    if (text == "false" || text == "0" || text == "no" || text == "off") {
        return false;
    }
    return std::nullopt;
}

// Lookup returns a copy and has released the lock by the time the conversion and the warning run.
// A missing key gives the default silently; a value of the wrong kind gives it with a warning.
template <typename T, typename Convert>
T GetTyped(std::string_view key, T defaultValue, const char* expected, Convert convert) {
    std::optional<Json> value = Lookup(key);
    if (!value) {
        return defaultValue;
    }
    if (std::optional<T> converted = convert(*value)) {
        return *converted;
    }
    WarnType(key, *value, expected);
    return defaultValue;
}

void Override(std::string_view key, Json value) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.overrides[std::string(key)] = std::move(value);
}

}  // namespace

void Settings::Load(int argc, const char* const* argv) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Cleared first so that, if reading throws, the next read tries the file again instead of
    // using the old one.
    state.loaded = false;
    LoadLocked(state, argc, argv);
}

bool Settings::Has(std::string_view key) {
    return Lookup(key).has_value();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    return GetTyped<std::string>(key, std::string(defaultValue), "a text",
                                 [](const Json& value) -> std::optional<std::string> {
                                     if (value.is_string()) {
                                         return value.get<std::string>();
                                     }
                                     if (value.is_number() || value.is_boolean()) {
                                         // Gives the JSON spelling: 1080 becomes "1080" and a
                                         // truth value "true" or "false".
                                         return value.dump();
                                     }
                                     return std::nullopt;
                                 });
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    return GetTyped<int>(key, defaultValue, "a whole number", AsInt);
}

double Settings::GetDouble(std::string_view key, double defaultValue) {
    return GetTyped<double>(key, defaultValue, "a number", AsDouble);
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    return GetTyped<bool>(key, defaultValue, "true or false", AsBool);
}

// The value keeps the kind it was set with: a double of 2.5 stays a number, so GetInt refuses it,
// while a text has to parse.
void Settings::Set(std::string_view key, std::string_view value) { Override(key, Json(std::string(value))); }
void Settings::Set(std::string_view key, int value) { Override(key, Json(value)); }
void Settings::Set(std::string_view key, double value) { Override(key, Json(value)); }
void Settings::Set(std::string_view key, bool value) { Override(key, Json(value)); }

void Settings::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.file = Json::object();
    state.flags.clear();
    state.overrides.clear();
}

// Shares its prefix and EnvironmentChar with FromEnvironment, so both give one name for a key.
// Keys that differ only in '.' and '_' share a variable: "screen.width" and "screen_width" both
// give TESSALY_SCREEN_WIDTH.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name(kEnvironmentPrefix);
    std::transform(key.begin(), key.end(), std::back_inserter(name), EnvironmentChar);
    return name;
}

}  // namespace engine
