/*
 * Reads the service's answers into typed records. Each FromJson first insists on an object and
 * then fetches members by name, so missing ones come out as "", false or 0. An answer of the wrong
 * shape throws, either invalid_argument from here or type_error from the JSON library.
 */
#include "account/OstrelResponses.h"

#include <stdexcept>

namespace account {
namespace {

using J = OstrelJson;

// Needed because find() on an array or a text simply finds nothing: without this check such an
// answer would pass as a record with nothing set.
void RequireObject(const Json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("the answer is not a JSON object");
    }
}

}  // namespace

OstrelErrorResponse OstrelErrorResponse::FromJson(const Json& json) {
    RequireObject(json);
    // Values are placed by position, here and in the readers below. Two swapped texts would still
    // compile, so the order must match the record's fields.
    return {J::Int(json, "statusCode"), J::Text(json, "status"), J::Text(json, "description")};
}

OstrelAnonymousSignUpResponse OstrelAnonymousSignUpResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "token")};
}

OstrelEmailSignUpResponse OstrelEmailSignUpResponse::FromJson(const Json& json) {
    RequireObject(json);
    // A missing "success" reads as false, so an incomplete answer does not count as a success.
    return {J::Bool(json, "success"), J::Text(json, "status"), J::Text(json, "description")};
}

OstrelResetEmailResponse OstrelResetEmailResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "error")};
}

OstrelEmailSignInResponse OstrelEmailSignInResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Bool(json, "success"), J::Text(json, "token"), J::Text(json, "status"), J::Text(json, "description")};
}

OstrelAddNewEmailCredentialResponse OstrelAddNewEmailCredentialResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "userId"), J::Text(json, "sessionId"), J::Text(json, "identity"),
            J::Text(json, "identityType"), J::Text(json, "authToken")};
}

OstrelCreateAuthSessionResponse OstrelCreateAuthSessionResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "userId"), J::Text(json, "sessionId"), J::Text(json, "identity"),
            J::Text(json, "identityType"), J::Text(json, "authToken")};
}

OstrelCreateUserSessionResponse OstrelCreateUserSessionResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "userId"), J::Text(json, "sessionId"), J::Text(json, "authSessionId"),
            J::Text(json, "userToken"), J::Text(json, "countryByIp")};
}

OstrelGetAuthSessionResponse OstrelGetAuthSessionResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "userId"), J::Text(json, "identityType"), J::Text(json, "identityKey")};
}

OstrelGetIdentityResponse OstrelGetIdentityResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "type"), J::Text(json, "key"), J::Text(json, "linkedAt"), J::Text(json, "provider"),
            J::Text(json, "validationStatus")};
}

// The service sends a bare array, which the client wraps in an object under "response" before it
// gets here.
OstrelGetIdentitiesResponse OstrelGetIdentitiesResponse::FromJson(const Json& json) {
    RequireObject(json);
    OstrelGetIdentitiesResponse answer;
    auto found = json.find("response");
    // No list is treated as an empty list, not as a failure.
    if (found == json.end() || found->is_null()) {
        return answer;
    }
    if (!found->is_array()) {
        throw std::invalid_argument("\"response\" is not an array");
    }
    for (const Json& identity : *found) {
        // One element that is not an object throws and fails the whole reading; no partial list is
        // returned.
        answer.response.push_back(OstrelGetIdentityResponse::FromJson(identity));
    }
    return answer;
}

OstrelReissueAuthSessionTokenResponse OstrelReissueAuthSessionTokenResponse::FromJson(const Json& json) {
    RequireObject(json);
    return {J::Text(json, "authToken")};
}

}  // namespace account
