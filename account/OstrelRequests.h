#pragma once
// The request bodies of the account service, each written as one object with its members in
// field order. The optional sentAt and ntpSentAt of several records are never set, so they
// have no field here and never reach the wire.

#include <string>

#include "account/OstrelDeviceInfo.h"
#include "account/OstrelJson.h"
#include "account/OstrelVocabulary.h"

namespace account {

struct OstrelTokenCredentials {
    std::string type = OstrelCredentialType::Token;
    std::string token;
    Json ToJson() const;
};

struct OstrelEmailCredentials {
    std::string type = OstrelCredentialType::Email;
    std::string email;
    std::string password;
    Json ToJson() const;
};

struct OstrelAnonymousSignUpRequest {
    OstrelDeviceInfo deviceInfo;
    Json ToJson() const;
};

struct OstrelEmailSignUpRequest {
    OstrelDeviceInfo deviceInfo;
    std::string email;
    std::string password;
    Json ToJson() const;
};

struct OstrelResetEmailRequest {
    OstrelDeviceInfo deviceInfo;
    std::string email;
    Json ToJson() const;
};

struct OstrelEmailSignInRequest {
    OstrelDeviceInfo deviceInfo;
    std::string email;
    std::string password;
    Json ToJson() const;
};

struct OstrelAddNewEmailCredentialRequest {
    std::string identityProvider = OstrelIdentityProvider::Ostrel;
    OstrelEmailCredentials credentials;
    Json ToJson() const;
};

struct OstrelCreateAuthWithEmailSessionRequest {
    std::string identityProvider;
    OstrelEmailCredentials credentials;
    OstrelDeviceInfo deviceInfo;
    Json ToJson() const;
};

struct OstrelCreateAuthSessionRequest {
    std::string identityProvider;
    OstrelTokenCredentials credentials;
    OstrelDeviceInfo deviceInfo;
    Json ToJson() const;
};

struct OstrelCreateUserSessionRequest {
    std::string authToken;
    OstrelDeviceInfo deviceInfo;
    Json ToJson() const;
};

struct OstrelReissueAuthSessionTokenRequest {
    std::string authToken;
    Json ToJson() const;
};

}  // namespace account
