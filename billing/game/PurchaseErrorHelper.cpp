/*
 * Builds the purchase failure text from a billing status: a localized sentence followed by the
 * number of the status. Status 36 ends in " Code: 036".
 */
#include "billing/game/PurchaseErrorHelper.h"

#include <cstdio>

#include "services/localization/LocalizationService.h"

namespace game {

using Code = billing::BillingData::BillingStatusEnum;

std::string PurchaseErrorHelper::ComposedErrorMessage(Code billingStatusCode) {
    return LocalizedErrorMessage(billingStatusCode) + " Code: " + ErrorCodeConverter(billingStatusCode);
}

std::string PurchaseErrorHelper::LocalizedErrorMessage(Code billingStatusCode) {
    localization::LocalizationService& texts = localization::LocalizationService::Instance();
    switch (billingStatusCode) {
        case Code::UserCanceled:
            return texts.TryGetLocalizedString(PurchaseCancelledByUserKey, "Transaction cancelled by user");
        case Code::PurchaseNotValidatedByApp:
            return texts.TryGetLocalizedString(PurchaseNotValidatedByAppKey,
                                               "Purchase could not be validated by app. Please try to close and "
                                               "open app again or contact support.");
        // Every status without its own case shares this general text, so the number appended by
        // ComposedErrorMessage is what tells them apart.
        default:
            return texts.TryGetLocalizedString(
                PurchaseErrorMessageKey, "An error occurred while processing your purchase. Please, try again later.");
    }
}

std::string PurchaseErrorHelper::ErrorCodeConverter(Code billingStatusCode) {
    // Room enough for any 32-bit value: at most 11 characters with the sign, plus the terminator.
    // A longer number than three digits is printed in full.
    char text[16] = {};
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(billingStatusCode));
    return text;
}

}  // namespace game
