#pragma once
// The result of a billing operation: a code, its English message, and the failure reason and
// error description the native store sent with it.

#include <string>
#include <string_view>

#include "billing/BillingData.h"

namespace billing {

class BillingStatus {
public:
    using Code_t = BillingData::BillingStatusEnum;

    explicit BillingStatus(Code_t code);
    BillingStatus(Code_t code, std::string failureReason, std::string errorDescription);
    // Reads a native failure text: a bare status name, or a failure record in JSON whose
    // description is set. Anything else, and a text that names Success, is UnknownError.
    static BillingStatus FromFailureText(std::string_view failureText);

    Code_t Code() const { return _code; }
    const std::string& Message() const { return _message; }
    const std::string& FailureReason() const { return _failureReason; }
    const std::string& ErrorDescription() const { return _errorDescription; }

    // The message of the code; "Unknown Error" for any code above 37.
    static std::string GetMessage(Code_t code);

private:
    Code_t _code;
    std::string _message;
    std::string _failureReason;
    std::string _errorDescription;
};

}  // namespace billing
