#pragma once
// Which language codes the library accepts. A code ends up in file names and remote addresses,
// so only plain codes ("pt", "en-gb") or codes the embedded texts list are taken; anything
// else becomes the default language.

#include <string>
#include <string_view>
#include <vector>

namespace localization {

class LanguageCode {
public:
    static constexpr const char* Default = "en";

    // Two or three lower-case letters, optionally "-" and two to four more.
    static bool IsWellFormed(std::string_view code);
    static bool IsUsable(std::string_view code, const std::vector<std::string>& supportedLanguages);
    // `code` when usable, else Default.
    static std::string OrDefault(std::string_view code, const std::vector<std::string>& supportedLanguages);
};

}  // namespace localization
