#pragma once
// The answer of one games identity provider call: a code and its fixed message.

#include <cstdint>
#include <string>

namespace account {

struct AccountGamesData {
    enum class AccountGamesStatusEnum : std::int32_t {
        Success = 0,
        SuccessSignIn = 1,
        SuccessSilentSignIn = 2,
        SuccessSignOut = 3,
        SuccessLinkCredentials = 4,
        ErrorToSignIn = 5,
        ErrorToSilentSignIn = 6,
        ErrorToSignOut = 7,
        ErrorToLinkCredentials = 8,
        UnknownError = 9,
    };
};

class AccountGamesStatus {
public:
    using Code_t = AccountGamesData::AccountGamesStatusEnum;

    explicit AccountGamesStatus(Code_t code) : _code(code), _message(GetMessage(code)) {}
    // The code named by the text (any case, or its number); UnknownError when it names none.
    explicit AccountGamesStatus(const std::string& failureReason);

    Code_t Code() const { return _code; }
    const std::string& Message() const { return _message; }

    // "Unknown Error" for UnknownError and for any value outside the table.
    static std::string GetMessage(Code_t code);

private:
    Code_t _code;
    std::string _message;
};

}  // namespace account
