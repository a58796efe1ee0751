#pragma once
// The ad framework's one log template, tagged and coloured, with a level the host sets.

#include <atomic>
#include <string>
#include <string_view>

#include "ads/utils/OQAdLogLevel.h"

namespace ads {

class OQAdLogger {
public:
    static constexpr std::string_view WarningColor = "ebe549";
    static constexpr std::string_view ExceptionColor = "ed1c24";
    static constexpr std::string_view InfoColor = "e3e6e5";
    static constexpr std::string_view TestColor = "5fa8c9";
    static constexpr std::string_view LogTemplate =
        "<b><color=#ee3d8a>[OQCore - Ads]</color></b> <color=#e3e6e5>[{0}]</color> <color=#{1}>{2}</color>";

    static OQAdLogLevel CurrentLevel() { return s_currentLevel.load(); }
    static void SetCurrentLevel(OQAdLogLevel level) { s_currentLevel.store(level); }

    // Throws std::out_of_range naming "type" for a type outside the enumeration.
    static void LogAd(OQAdLogType type, std::string_view message, std::string_view tag);

private:
    static std::string Format(std::string_view tag, std::string_view color, std::string_view message);

    // Read from the impression thread too.
    static inline std::atomic<OQAdLogLevel> s_currentLevel{OQAdLogLevel::Verbose};
};

}  // namespace ads
