#pragma once
// Small typed values that survive restarts, kept as one file, "preferences.json", in the
// persistent data folder. Changes stay in memory until Save, which replaces the file
// atomically. Each key holds one value of one type; reading it as another type gives the
// default. The file is read on first use; a damaged file is kept aside as
// "preferences.json.corrupt" and the store starts empty.

#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to the file it was read from. False (and logged) when it could not.
    static bool Save();
    // Drops what is in memory and reads the file again: what the next start would see.
    static void Reload();
    // Drops what is in memory; the next use reads the file of the current data folder.
    static void Reset();
};

}  // namespace engine
