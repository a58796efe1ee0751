#pragma once
// The text of the shop's purchase failure popup: a localized message and the result code.

#include <string>

#include "billing/BillingData.h"

namespace game {

class PurchaseErrorHelper {
public:
    static constexpr const char* PurchaseErrorMessageKey = "PurchaseErrorMessage";
    static constexpr const char* PurchaseNotValidatedByAppKey = "PurchaseNotValidatedByApp";
    static constexpr const char* PurchaseCancelledByUserKey = "PurchaseCancelledByUser";

    // LocalizedErrorMessage + " Code: " + ErrorCodeConverter.
    static std::string ComposedErrorMessage(billing::BillingData::BillingStatusEnum billingStatusCode);
    static std::string LocalizedErrorMessage(billing::BillingData::BillingStatusEnum billingStatusCode);
    // The code in decimal, zero-padded to at least three digits ("007", "036").
    static std::string ErrorCodeConverter(billing::BillingData::BillingStatusEnum billingStatusCode);
};

}  // namespace game
