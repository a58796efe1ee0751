#pragma once
// One text of the game as data assets and screens hold it: the key to look up and the text to
// show when the key has none.

#include <string>
#include <vector>

#include "services/localization/game/CompositeFormat.h"

namespace game {

class LocalizationKey {
public:
    LocalizationKey() = default;
    LocalizationKey(std::string key, std::string fallback) : _key(std::move(key)), _fallback(std::move(fallback)) {}

    const std::string& Key() const { return _key; }
    const std::string& Fallback() const { return _fallback; }
    bool IsValid() const { return !_key.empty(); }

    // The text in the current language, formatted with the parameters. Without a
    // LocalizationSystem in the loaded scenes the fallback is formatted instead (logged).
    std::string Localize(const std::vector<FormatArgument>& parameters = {}) const;
    std::string ToString() const { return "[" + _key + ", Fallback=" + _fallback + "]"; }

    // Asset data.
    std::string _key;
    std::string _fallback;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
