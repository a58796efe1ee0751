/*
 * Writes the request records as JSON objects for the client to send. Members appear on the wire in
 * the order they are assigned, and nested records are encoded by their own ToJson. Empty texts are
 * written too, so the shape of a body does not depend on what was filled in.
 */
#include "account/OstrelRequests.h"

namespace account {

Json OstrelTokenCredentials::ToJson() const {
    Json json = Json::object();
    json["type"] = type;
    json["token"] = token;
    return json;
}

Json OstrelEmailCredentials::ToJson() const {
    Json json = Json::object();
    json["type"] = type;
    json["email"] = email;
    json["password"] = password;
    return json;
}

// Even a default record gives a "deviceInfo" object with its members, so this body is never a bare
// "{}".
Json OstrelAnonymousSignUpRequest::ToJson() const {
    Json json = Json::object();
    json["deviceInfo"] = deviceInfo.ToJson();
    return json;
}

Json OstrelEmailSignUpRequest::ToJson() const {
    Json json = Json::object();
    json["deviceInfo"] = deviceInfo.ToJson();
    json["email"] = email;
    json["password"] = password;
    return json;
}

Json OstrelResetEmailRequest::ToJson() const {
    Json json = Json::object();
    json["deviceInfo"] = deviceInfo.ToJson();
    json["email"] = email;
    return json;
}

Json OstrelEmailSignInRequest::ToJson() const {
    Json json = Json::object();
    json["deviceInfo"] = deviceInfo.ToJson();
    json["email"] = email;
    json["password"] = password;
    return json;
}

Json OstrelAddNewEmailCredentialRequest::ToJson() const {
    Json json = Json::object();
    json["identityProvider"] = identityProvider;
    json["credentials"] = credentials.ToJson();
    return json;
}

// Same members and order as the token variant below; only the credentials differ, by their "type"
// and fields.
Json OstrelCreateAuthWithEmailSessionRequest::ToJson() const {
    Json json = Json::object();
    json["identityProvider"] = identityProvider;
    json["credentials"] = credentials.ToJson();
    json["deviceInfo"] = deviceInfo.ToJson();
    return json;
}

Json OstrelCreateAuthSessionRequest::ToJson() const {
    Json json = Json::object();
    json["identityProvider"] = identityProvider;
    json["credentials"] = credentials.ToJson();
    json["deviceInfo"] = deviceInfo.ToJson();
    return json;
}

Json OstrelCreateUserSessionRequest::ToJson() const {
    Json json = Json::object();
    json["authToken"] = authToken;
    json["deviceInfo"] = deviceInfo.ToJson();
    return json;
}

// Carries no device record: a token "auth" gives {"authToken":"auth"}.
Json OstrelReissueAuthSessionTokenRequest::ToJson() const {
    Json json = Json::object();
    json["authToken"] = authToken;
    return json;
}

}  // namespace account
