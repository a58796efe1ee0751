/*
 * Plain value records, one per kind of answer, each built by its own static FromJson from a parsed
 * Json value. They hold no logic and own their strings, so a record can outlive the Json it came
 * from. Since fields are read by member name, renaming a member also changes the name looked for
 * in the answer. Two kinds of token pass through here: an authToken, which is sent to open a user
 * session, and the userToken that this session returns.
 */
#pragma once
// The answer records of the account service, read by member name (see OstrelJson).

#include <string>
#include <vector>

#include "account/OstrelJson.h"

namespace account {

struct OstrelErrorResponse {
    // Starts at 0, which is no HTTP status, so an unfilled record cannot pass for a real answer.
    int statusCode = 0;
    std::string status;
    std::string description;
    static OstrelErrorResponse FromJson(const Json& json);
};

struct OstrelAnonymousSignUpResponse {
    std::string token;
    static OstrelAnonymousSignUpResponse FromJson(const Json& json);
};

struct OstrelEmailSignUpResponse {
    // Starts as false, so a record that nothing has filled in does not read as a success.
    bool success = false;
    std::string status;
    std::string description;
    static OstrelEmailSignUpResponse FromJson(const Json& json);
};

struct OstrelResetEmailResponse {
    std::string error;
    static OstrelResetEmailResponse FromJson(const Json& json);
};

struct OstrelEmailSignInResponse {
    bool success = false;
    std::string token;
    std::string status;
    std::string description;
    static OstrelEmailSignInResponse FromJson(const Json& json);
};

struct OstrelAddNewEmailCredentialResponse {
    std::string userId;
    std::string sessionId;
    std::string identity;
    std::string identityType;
    std::string authToken;
    static OstrelAddNewEmailCredentialResponse FromJson(const Json& json);
};

struct OstrelCreateAuthSessionResponse {
    std::string userId;
    std::string sessionId;
    std::string identity;
    std::string identityType;
    std::string authToken;
    static OstrelCreateAuthSessionResponse FromJson(const Json& json);
};

struct OstrelCreateUserSessionResponse {
    std::string userId;
    std::string sessionId;
    std::string authSessionId;
    // Not the authToken: this one is handed to OstrelUserInfoUpdatedMessage and goes with calls
    // such as AddNewEmailCredential.
    std::string userToken;
    // After an anonymous sign-in, DeviceInfoManager::GetCountry answers with this value in place
    // of the extractor's country.
    std::string countryByIp;
    static OstrelCreateUserSessionResponse FromJson(const Json& json);
};

struct OstrelGetAuthSessionResponse {
    std::string userId;
    std::string identityType;
    std::string identityKey;
    static OstrelGetAuthSessionResponse FromJson(const Json& json);
};

struct OstrelGetIdentityResponse {
    std::string type;
    std::string key;
    std::string linkedAt;
    std::string provider;
    std::string validationStatus;
    static OstrelGetIdentityResponse FromJson(const Json& json);
};

struct OstrelGetIdentitiesResponse {
    std::vector<OstrelGetIdentityResponse> response;
    static OstrelGetIdentitiesResponse FromJson(const Json& json);
};

struct OstrelReissueAuthSessionTokenResponse {
    std::string authToken;
    static OstrelReissueAuthSessionTokenResponse FromJson(const Json& json);
};

}  // namespace account
