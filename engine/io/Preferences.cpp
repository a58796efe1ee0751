/*
 * Keeps a process-wide map of typed values in memory and mirrors it to a JSON file. Reads and
 * changes go through WithValues, which takes the lock and loads the file on first use; Save and
 * Reload take the same lock themselves. Loading parses into a fresh map and moves a file it cannot
 * parse aside, so the store ends up with the complete contents or none. Values are grouped by type
 * into the sections "int", "float" and "string", which is how a value's type survives a restart.
 */
#include "engine/io/Preferences.h"

#include <cmath>        // std::isfinite, std::isnan
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// Serialize writes this number and Parse refuses a different one, so changing it makes existing
// files count as corrupt unless Parse learns to accept both.
constexpr int FileFormat = 1;
constexpr const char* FileName = "preferences.json";

// The mutex guards the other three fields. `file` is empty until a load sets it, so nothing may
// write to it while `loaded` is false. The std::less<> comparator lets a string_view be looked up
// without building a std::string.
struct State {
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
};

State& GetState() {
    // A function-local static is built on first call, and the language makes that safe across
    // threads, so use during static initialisation works too.
    static State state;
    return state;
}

// JSON has no NaN or infinities; they are written as these texts so every float round-trips.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (!std::isfinite(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Each float is exactly representable as a double, so widening loses nothing and narrowing on
    // load gives the same float back.
    return static_cast<double>(value);
}

// Accepts the three texts FloatToJson writes, or a number. Another text falls through to the
// number check and throws.
float FloatFromJson(const Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "Infinity" || text == "-Infinity") {
            float infinity = std::numeric_limits<float>::infinity();
            return text == "Infinity" ? infinity : -infinity;
        }
    }
    if (!value.is_number()) {
        throw std::runtime_error("a float entry holds " + JsonText::Describe(value));
    }
    double number = value.get<double>();
    // Converting a double beyond the float range is undefined behaviour, so it is refused first:
    // 1e300 throws, while the largest float itself passes.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        throw std::runtime_error("a float entry is out of the range of a float");
    }
    return static_cast<float>(number);
}

int IntFromJson(const Json& value) {
    // The range is tested on the JSON value, before get<int> could cut it down: 4294967296 is an
    // integer, yet it throws rather than wrapping. A value written as 1.0 is refused as well,
    // being a floating-point number in JSON terms.
    if (!value.is_number_integer() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        throw std::runtime_error("an int entry holds " + JsonText::Describe(value) + " or one out of range");
    }
    return value.get<int>();
}

std::string StringFromJson(const Json& value) {
    if (!value.is_string()) {
        throw std::runtime_error("a string entry holds " + JsonText::Describe(value));
    }
    return value.get<std::string>();
}

// Adds one section's entries to `values`, converting them with `read`, whose exception ends the
// whole parse. A missing section counts as empty. A key already added by an earlier section is
// overwritten, so with Parse's order a string beats a float and a float beats an int.
template <typename Read>
void ReadSection(const Json& root, const char* name, Read read,
                 std::map<std::string, Value, std::less<>>& values) {
    auto section = root.find(name);
    if (section == root.end()) {
        return;
    }
    if (!section->is_object()) {
        throw std::runtime_error(std::string("section \"") + name + "\" is not an object");
    }
    for (const auto& [key, value] : section->items()) {
        values[key] = Value(read(value));
    }
}

// Throws with the reason when the text is not a preferences file.
std::map<std::string, Value, std::less<>> Parse(const std::string& bytes) {
    std::string error;
    std::optional<Json> parsed = JsonText::Parse(bytes, JsonText::MaxDepth(), &error);
    if (!parsed) {
        throw std::runtime_error(error);
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        throw std::runtime_error("the file does not hold a JSON object");
    }
    auto format = root.find("format");
    // A file without "format" is accepted. The integer test comes first because JSON numbers
    // compare across kinds, so 1.0 would otherwise equal 1.
    if (format != root.end() && (!format->is_number_integer() || *format != FileFormat)) {
        throw std::runtime_error("unknown format, " + JsonText::Describe(*format));
    }
    // Filled locally and returned after the last section, so a throw halfway hands no partial
    // result to the caller.
    std::map<std::string, Value, std::less<>> values;
    ReadSection(root, "int", IntFromJson, values);
    ReadSection(root, "float", FloatFromJson, values);
    ReadSection(root, "string", StringFromJson, values);
    return values;
}

std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
    // The sections are created up front, so an empty store still writes three empty objects.
    Json root = {{"format", FileFormat}, {"int", Json::object()}, {"float", Json::object()},
                 {"string", Json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            root["int"][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            root["float"][key] = FloatToJson(*real);
        } else {
            root["string"][key] = std::get<std::string>(value);
        }
    }
    // A text that is not UTF-8 cannot go into JSON as it is; its bad bytes become U+FFFD rather
    // than the whole save failing (SetString warns when it stores one).
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Relies on dump's default strict handling, which throws type_error on invalid UTF-8. It
// serialises the whole text, so the cost grows with its length.
bool IsUtf8(std::string_view text) {
    try {
        static_cast<void>(Json(text).dump());
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// Moved aside rather than left for the next save to replace, so a file that fails every start
// fails once, and what it held stays for inspection.
void KeepCorruptFile(const std::filesystem::path& file, const std::string& reason) {
    std::string error;
    std::optional<std::filesystem::path> kept = Files::KeepAside(file, "corrupt", &error);
    if (!kept) {
        Log::Error("preferences file " + file.string() + " is corrupt (" + reason +
                       ") and could not be kept aside (" + error + "); the next save replaces it",
                   "Preferences");
        return;
    }
    Log::Warning("preferences file " + file.string() + " is corrupt (" + reason + "); kept it as " +
                     kept->string() + " and starting empty",
                 "Preferences");
}

// The caller must hold the mutex. `loaded` is set before the file is touched, so a missing or
// unreadable file gives an empty store once instead of a new attempt on every access.
void LoadLocked(State& state) {
    state.values.clear();
    state.file = Application::PersistentDataPath() / FileName;
    state.loaded = true;
    // Clears temps of processes killed before their rename. The result of Remove is ignored, so a
    // leftover that cannot be deleted does not stop the load.
    for (const std::filesystem::path& stale : Files::StaleTemps(state.file)) {
        Files::Remove(stale);
    }
    if (!Files::Exists(state.file)) {
        return;
    }
    std::optional<std::string> bytes = Files::ReadAll(state.file);
    if (!bytes) {
        Log::Warning("preferences file " + state.file.string() + " cannot be read; starting empty",
                     "Preferences");
        return;
    }
    try {
        state.values = Parse(*bytes);
    } catch (const std::exception& error) {
        state.values.clear();
        KeepCorruptFile(state.file, error.what());
    }
}

// Runs `action` on the loaded store under the lock.
template <typename Action>
auto WithValues(Action action) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.loaded) {
        LoadLocked(state);
    }
    // The action runs with the lock held, and std::mutex is not recursive, so it must not call
    // back into Preferences. The plain `auto` return type yields a copy, so no reference into the
    // map outlives the lock.
    return action(state.values);
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    return WithValues([&](auto& values) {
        auto it = values.find(key);
        if (it == values.end()) {
            return defaultValue;
        }
        // get_if matches the exact type and converts nothing: a stored int 5 read as a float gives
        // the caller's default.
        const T* value = std::get_if<T>(&it->second);
        return value != nullptr ? *value : defaultValue;
    });
}

void Put(std::string_view key, Value value) {
    // Replaces both value and type, so a key never holds two types at once.
    WithValues([&](auto& values) { values.insert_or_assign(std::string(key), std::move(value)); });
}

}  // namespace

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    // Warns but still stores the original bytes, so GetString returns them unchanged until the
    // store is reloaded from a saved file.
    if (!IsUtf8(value)) {
        Log::Warning("preference '" + std::string(key) +
                         "' is not UTF-8 text; its invalid bytes will be saved as U+FFFD",
                     "Preferences");
    }
    Put(key, std::string(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    return WithValues([&](auto& values) { return values.find(key) != values.end(); });
}

void Preferences::DeleteKey(std::string_view key) {
    WithValues([&](auto& values) {
        // Erasing through the iterator keeps the lookup free of a temporary string; erasing
        // directly by string_view needs C++23.
        auto it = values.find(key);
        if (it != values.end()) {
            values.erase(it);
        }
    });
}

void Preferences::DeleteAll() {
    WithValues([](auto& values) { values.clear(); });
}

bool Preferences::Save() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Without this load, a Save before any other use would have no path and would write an empty
    // store. The lock is then held through the disk flush, so other preference calls wait for it.
    if (!state.loaded) {
        LoadLocked(state);
    }
    std::string error;
    if (!Files::WriteAtomic(state.file, Serialize(state.values), &error)) {
        Log::Error("preferences not saved: " + error, "Preferences");
        return false;
    }
    return true;
}

void Preferences::Reload() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    LoadLocked(state);
}

void Preferences::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Clearing `loaded` makes the next use ask Application for the data folder again, so a changed
    // folder takes effect.
    state.loaded = false;
    state.values.clear();
    state.file.clear();
}

}  // namespace engine
