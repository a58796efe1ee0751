#pragma once
// The ad service's single entry for the user's consent, age and country: the audience
// network first (when used), then the mediation adapter.
//
// An unknown age (no birth year) is the most restrictive case: it is passed on as
// UnknownUserAge, which every rule reads as a child, and no consent is granted with it.

#include <memory>
#include <optional>
#include <string>

#include "ads/contracts/IOQAdSystemDelegate.h"

namespace ads {

class OQAdLegalConsentRegistry {
public:
    static constexpr int UnknownUserAge = -1;

    explicit OQAdLegalConsentRegistry(std::shared_ptr<IOQAdSystemDelegate> systemDelegate)
        : _ioqAdSystemDelegate(std::move(systemDelegate)) {}

    void SendConsent(bool allowPersonalizedAds, bool allowDataUsageByGdpr, const std::string& countryCode, int userAge,
                     bool usesFacebook);

    // The age in whole years reached this year; UnknownUserAge without a plausible birth year.
    static int UserAgeFromBirthYear(std::optional<int> birthYear, int currentYear);

private:
    std::shared_ptr<IOQAdSystemDelegate> _ioqAdSystemDelegate;
};

}  // namespace ads
