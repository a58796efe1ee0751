/*
 * Turns a status code into its fixed message, and a failure text into a code first. The text may
 * be a number or a name; the number is tried before the names. The message is derived from the
 * code alone, so the original text is not kept.
 */
#include "account/identity/AccountGamesStatus.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace account {
namespace {

using Code = AccountGamesData::AccountGamesStatusEnum;

// The index is cast to the code, so the order must follow the enum's values: "errortosignin"
// matches index 5, which is ErrorToSignIn. A new code needs its name at the same position.
constexpr std::array<const char*, 10> kNames = {
    "Success",       "SuccessSignIn",       "SuccessSilentSignIn", "SuccessSignOut",         "SuccessLinkCredentials",
    "ErrorToSignIn", "ErrorToSilentSignIn", "ErrorToSignOut",      "ErrorToLinkCredentials", "UnknownError"};

bool SameIgnoringCase(const std::string& a, const char* b) {
    std::string_view other(b);
    // With both ends given, texts of different length are unequal, so "Success" does not match
    // "SuccessSignIn".
    return std::equal(a.begin(), a.end(), other.begin(), other.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

Code ToEnum(const std::string& value, Code defaultValue) {
    if (value.empty()) {
        return defaultValue;
    }
    int number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must fill the whole text: "5" gives ErrorToSignIn, while "5x" and " 5" go on to
    // the names. A number too large for int also goes on and ends as the default.
    if (error == std::errc() && end == value.data() + value.size()) {
        // The range is not checked: "42" becomes code 42, whose message is "Unknown Error".
        return static_cast<Code>(number);
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (SameIgnoringCase(value, kNames[i])) {
            return static_cast<Code>(i);
        }
    }
    return defaultValue;
}

}  // namespace

AccountGamesStatus::AccountGamesStatus(const std::string& failureReason)
    : AccountGamesStatus(ToEnum(failureReason, Code::UnknownError)) {}

std::string AccountGamesStatus::GetMessage(Code_t code) {
    switch (code) {
        case Code::Success:
            return "Request successfully finished!";
        case Code::SuccessSignIn:
            return "Success signing in";
        case Code::SuccessSilentSignIn:
            return "Success silent signing in";
        case Code::SuccessSignOut:
            return "Success signing out";
        case Code::SuccessLinkCredentials:
            return "Success linking credentials";
        case Code::ErrorToSignIn:
            return "Error signing in";
        case Code::ErrorToSilentSignIn:
            return "Error silent signing in";
        case Code::ErrorToSignOut:
            return "Error signing out";
        case Code::ErrorToLinkCredentials:
            return "Error linking credentials";
        case Code::UnknownError:
            break;
    }
    return "Unknown Error";
}

}  // namespace account
