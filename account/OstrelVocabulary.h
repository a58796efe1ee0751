#pragma once
// The text constants the account service and the client agree on.

namespace account {

struct OstrelIdentityProvider {
    static constexpr const char* Ostrel = "OSTREL";
    static constexpr const char* Facebook = "FACEBOOK";
};

struct OstrelIdentityType {
    static constexpr const char* Anonymous = "ANONYMOUS";
    static constexpr const char* Email = "EMAIL";
    static constexpr const char* Phone = "PHONE";
    static constexpr const char* FacebookId = "FACEBOOK_ID";
    static constexpr const char* FacebookBusinessId = "FACEBOOK_BUSINESS_ID";
};

struct OstrelCredentialType {
    static constexpr const char* Token = "TOKEN";
    static constexpr const char* Email = "EMAIL";
};

}  // namespace account
