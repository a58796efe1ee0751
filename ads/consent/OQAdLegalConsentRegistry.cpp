/*
 * Derives the user's age and passes consent on, first to Facebook when used, then to the mediation
 * adapter. Both receive the same values, already tightened for an unknown age.
 */
#include "ads/consent/OQAdLegalConsentRegistry.h"

#include "ads/consent/ConsentCall.h"
#include "ads/consent/FacebookComplianceWrapper.h"

namespace ads {

int OQAdLegalConsentRegistry::UserAgeFromBirthYear(std::optional<int> birthYear, int currentYear) {
    if (!birthYear || *birthYear <= 0 || *birthYear > currentYear) {
        return UnknownUserAge;
    }
    // Born 2010 and asked in 2024 gives 14; a birth year equal to the current year gives 0.
    return currentYear - *birthYear;
}

void OQAdLegalConsentRegistry::SendConsent(bool allowPersonalizedAds, bool allowDataUsageByGdpr,
                                           const std::string& countryCode, int userAge, bool usesFacebook) {
    // This must precede both forwards, or a negative age could travel with consent still granted.
    if (userAge < 0) {
        userAge = UnknownUserAge;
        allowPersonalizedAds = false;
        allowDataUsageByGdpr = false;
    }
    if (usesFacebook) {
        FacebookComplianceWrapper::ConfigureFBConsent(allowPersonalizedAds, userAge, countryCode);
    }
    // Looked up after the Facebook call, so a missing adapter does not stop that one.
    std::shared_ptr<IOQMediatorAdapter> adapter = _ioqAdSystemDelegate != nullptr ? _ioqAdSystemDelegate->MediatorAdapter() : nullptr;
    if (adapter == nullptr) {
        engine::Log::Warning("No mediator adapter: consent not forwarded to the mediation SDK", "OQAdLegalConsentRegistry");
        return;
    }
    TryConsentCall("SetPersonalizedAdsPermission", [&] {
        adapter->SetPersonalizedAdsPermission(allowPersonalizedAds, userAge, allowDataUsageByGdpr, countryCode);
    });
}

}  // namespace ads
