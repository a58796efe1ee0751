#pragma once
// The program's configuration: config/settings.json, then environment variables, then
// command-line flags, each layer overriding the one before. Keys are dotted paths into the
// file's object ("backend.base_url"); the variable of a key is "TESSALY_" followed by the key
// in upper case with '.' turned into '_' ("TESSALY_BACKEND_BASE_URL"). Variables and flags are
// texts: the typed getters read a text that holds a number or a truth value as such.
//
// The first read loads the file when Load has not run, so tests and tools need no set-up.

#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // Reads settings.json from $TESSALY_CONFIG_DIR, else from the build's config folder, and
    // then takes "--set key=value" (or "--set=key=value") flags. Other arguments are left to
    // the program; a malformed --set or one naming a key the file lacks is logged.
    // Throws std::runtime_error naming the file when it is missing or not a JSON object.
    static void Load(int argc = 0, const char* const* argv = nullptr);

    static bool Has(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    // Overrides every layer, flags included, until Reset (a later Load keeps it), so a test's
    // data folder cannot fall back to the real one when the code under test reloads.
    static void Set(std::string_view key, std::string_view value);
    static void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    static void Set(std::string_view key, int value);
    static void Set(std::string_view key, double value);
    static void Set(std::string_view key, bool value);

    // Forgets the file and every override; the next read loads the file again.
    static void Reset();

    // The environment variable that overrides a key.
    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
