#pragma once
// The device's system language as the upper-case two-letter code the analytics backend reads.
// The table is the backend's own: some codes are older forms ("IW", "IN", "SH", "BY") and
// Hungarian reads as "EN"; every language it does not list reads as "EN".

#include <string>
#include <string_view>

namespace analytics {

class LanguageHelper {
public:
    // The engine's system language (its English name, as the engine reports it).
    static std::string Get2LetterISOCodeFromSystemLanguage();
    static std::string CodeOf(std::string_view systemLanguage);
};

}  // namespace analytics
