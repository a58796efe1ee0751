/*
 * Tests a code's shape first and searches the supported list when the shape fails, so a listed
 * code is accepted in whatever form it has.
 */
#include "services/localization/LanguageCode.h"

#include <algorithm>

namespace localization {
namespace {

bool IsLowerAscii(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsLetterRun(std::string_view text, std::size_t minimum, std::size_t maximum) {
    return text.size() >= minimum && text.size() <= maximum && std::all_of(text.begin(), text.end(), IsLowerAscii);
}

}  // namespace

bool LanguageCode::IsWellFormed(std::string_view code) {
    std::size_t dash = code.find('-');
    if (dash == std::string_view::npos) {
        return IsLetterRun(code, 2, 3);
    }
    // The split is at the first dash, so a further dash lands in the tail and fails the letter
    // test: "zh-hans" passes with runs of 2 and 4, "en-gb-x" does not.
    return IsLetterRun(code.substr(0, dash), 2, 3) && IsLetterRun(code.substr(dash + 1), 2, 4);
}

bool LanguageCode::IsUsable(std::string_view code, const std::vector<std::string>& supportedLanguages) {
    return IsWellFormed(code) ||
           std::find(supportedLanguages.begin(), supportedLanguages.end(), code) != supportedLanguages.end();
}

std::string LanguageCode::OrDefault(std::string_view code, const std::vector<std::string>& supportedLanguages) {
    return IsUsable(code, supportedLanguages) ? std::string(code) : std::string(Default);
}

}  // namespace localization
