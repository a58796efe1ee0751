/*
 * Turns billing codes into English messages and native failure texts into statuses.
 * FromFailureText tries the text as a JSON record first and then as a bare name or number, and
 * both ways share one guard against Success. The constructors take the message from GetMessage, so
 * a status cannot carry a message that disagrees with its code. The messages are found by
 * position, so the order of the table must follow the numeric codes.
 */
#include "billing/BillingStatus.h"

#include <array>

#include "billing/BillingJson.h"
#include "billing/StringUtil.h"
#include "foundation/utils/EnumNameTable.h"

namespace billing {
namespace {

// Shared by the seven codes 29 to 35, which differ in code but not in message.
constexpr const char* kAppStoreMessage = "App Store Error. Check the Apple documentation for more info.";

// Indexed by code, 0 to 37; every higher code has no entry of its own.
constexpr std::array<const char*, 38> kMessages = {
    "Request successfully finished!",
    "Pending purchase was success finalized!",
    "Couldn't find the requested sku!",
    "Fail to register purchase on ostrel!",
    "Google Play timeout!",
    "Client connection was lost.",
    "The observer on the client side was destroyed",
    "App was paused",
    "This feature is not supported!",
    "Google Play service is disconnected!",
    "User canceled the billing flow.",
    "Google Play service is unavailable!",
    "The billing feature is not available on this device!",
    "This item is unavailable!",
    "Developer error!",
    "Item already owned.",
    "Item not owned.",
    "Purchases not found.",
    "Purchases not found.",
    "Purchase not validate by app at the consumer provider",
    "Purchase already consumed by app",
    "Error fetching products",
    "Unauthorized on Ostrel. A probable cause is having an expired token.",
    "Internal Ostrel error occurred on the Ostrel SDK",
    "Failed parsing json when communicating the ostrel plugin",
    "Ostrel Billing SDK returned a bad request",
    "Ostrel Billing SDK failed to initialize",
    "Ostrel Billing SDK failed to persist data",
    "Ostrel Billing SDK failed to deserialize data",
    kAppStoreMessage,
    kAppStoreMessage,
    kAppStoreMessage,
    kAppStoreMessage,
    kAppStoreMessage,
    kAppStoreMessage,
    kAppStoreMessage,
    "Transaction was deferred",
    "Internal Error",
};

}  // namespace

// A code without a name gives an empty view, so callers have no optional to unpack.
std::string_view BillingData::StatusName(BillingStatusEnum code) {
    return foundation::EnumNameTable<BillingStatusEnum>::NameOf(code).value_or(std::string_view());
}

BillingStatus::BillingStatus(Code_t code) : BillingStatus(code, std::string(), std::string()) {}

BillingStatus::BillingStatus(Code_t code, std::string failureReason, std::string errorDescription)
    : _code(code),
      _message(GetMessage(code)),
      _failureReason(std::move(failureReason)),
      _errorDescription(std::move(errorDescription)) {}

// A failure is never read as a success: a text naming Success ("Success", "0") is UnknownError.
BillingStatus BillingStatus::FromFailureText(std::string_view failureText) {
    // ToEnum passes a number through unchecked: "99" stays code 99 and gets the message "Unknown
    // Error", while "0" is caught here and becomes UnknownError.
    auto failureCode = [](std::string_view text) {
        Code_t code = StringUtil::ToEnum(text, Code_t::UnknownError);
        return code == Code_t::Success ? Code_t::UnknownError : code;
    };
    // Only a set errorDescription makes a record count. Without one its failureReason is dropped
    // and the whole JSON text goes to the bare reading below, where it matches no name and ends as
    // UnknownError.
    if (std::optional<Json> record = BillingJson::ParseObject(failureText)) {
        std::string description = BillingJson::Text(*record, "errorDescription");
        if (!description.empty()) {
            return BillingStatus(failureCode(BillingJson::Text(*record, "errorType")),
                                 BillingJson::Text(*record, "failureReason"), std::move(description));
        }
    }
    return BillingStatus(failureCode(failureText));
}

std::string BillingStatus::GetMessage(Code_t code) {
    auto index = static_cast<std::int32_t>(code);
    // Compared as signed, so that -1 is stopped here; converted to size_t first it would be a huge
    // index.
    if (index < 0 || index >= static_cast<std::int32_t>(kMessages.size())) {
        return "Unknown Error";
    }
    return kMessages[static_cast<std::size_t>(index)];
}

}  // namespace billing
