#pragma once
// The engine's system language as the upper-case two-letter code the account service takes.

#include <string>
#include <string_view>

namespace account {

class LanguageHelper {
public:
    static std::string Get2LetterIsoCodeFromSystemLanguage();
    // "EN" for any language the table does not name.
    static std::string CodeOf(std::string_view systemLanguage);
};

}  // namespace account
