// The ten operations of the account service: fixed paths and verbs, the empty query, the
// bearer where the operation takes one.
#include <stdexcept>

#include "account/OstrelClient.h"
#include "account/OstrelClientException.h"

namespace account {
namespace {

// An answer that is missing or not of the record's shape fails as the transport's own
// failures do, so every caller's fallback runs for it too.
template <class T>
T ReadAnswer(const std::optional<Json>& answer) {
    // DoRequest gives no value for a 2xx answer with an empty body, and the operations here all
    // need a record.
    if (!answer) {
        throw OstrelClientException("The answer is empty", "Invalid Response");
    }
    try {
        // Whatever standard exception FromJson throws is narrowed to OstrelClientException.
        // Ostrel::Reissue, for one, catches just that family, so a malformed answer makes it keep
        // the old token instead of failing.
        return T::FromJson(*answer);
    } catch (const std::exception&) {
        throw OstrelClientException("The answer does not match its record", "Invalid Response");
    }
}

using Type = OstrelClient::RequestType;

}  // namespace

engine::Task<OstrelAnonymousSignUpResponse> OstrelClient::AnonymousSignUpAsync(OstrelAnonymousSignUpRequest request) {
    // The last argument is the session token; left empty, it makes DoRequest send no Authorization
    // header. The request is signed all the same.
    std::optional<Json> answer =
        co_await DoRequest("/v1/identity/anonymous/sign-up", "", request.ToJson(), Type::POST, "");
    co_return ReadAnswer<OstrelAnonymousSignUpResponse>(answer);
}

engine::Task<OstrelEmailSignUpResponse> OstrelClient::EmailSignUpAsync(OstrelEmailSignUpRequest request) {
    std::optional<Json> answer = co_await DoRequest("/v1/identity/email/sign-up", "", request.ToJson(), Type::POST, "");
    co_return ReadAnswer<OstrelEmailSignUpResponse>(answer);
}

engine::Task<OstrelResetEmailResponse> OstrelClient::ResetEmailAsync(OstrelResetEmailRequest request) {
    std::optional<Json> answer =
        co_await DoRequest("/v1/identity/email/reset-password", "", request.ToJson(), Type::POST, "");
    co_return ReadAnswer<OstrelResetEmailResponse>(answer);
}

engine::Task<OstrelAddNewEmailCredentialResponse> OstrelClient::AddNewEmailCredentialAsync(
    OstrelAddNewEmailCredentialRequest request, std::string sessionToken) {
    // The caller's session token goes out as the bearer. An empty one is not rejected here: the
    // request is then sent without the header.
    std::optional<Json> answer =
        co_await DoRequest("/v1/users/credentials/link", "", request.ToJson(), Type::POST, sessionToken);
    co_return ReadAnswer<OstrelAddNewEmailCredentialResponse>(answer);
}

engine::Task<OstrelCreateAuthSessionResponse> OstrelClient::CreateAuthWithEmailSessionAsync(
    OstrelCreateAuthWithEmailSessionRequest request) {
    // Same path and verb as CreateAuthSessionAsync; the difference lies in the record, which holds
    // an e-mail and a password here and a token there.
    std::optional<Json> answer = co_await DoRequest("/v1/auth/sessions", "", request.ToJson(), Type::POST, "");
    co_return ReadAnswer<OstrelCreateAuthSessionResponse>(answer);
}

engine::Task<OstrelCreateAuthSessionResponse> OstrelClient::CreateAuthSessionAsync(
    OstrelCreateAuthSessionRequest request) {
    std::optional<Json> answer = co_await DoRequest("/v1/auth/sessions", "", request.ToJson(), Type::POST, "");
    co_return ReadAnswer<OstrelCreateAuthSessionResponse>(answer);
}

engine::Task<OstrelCreateUserSessionResponse> OstrelClient::CreateUserSessionAsync(
    OstrelCreateUserSessionRequest request) {
    // The auth token travels in the record rather than as a bearer, unlike the user token in
    // GetUserIdentitiesAsync.
    std::optional<Json> answer = co_await DoRequest("/v1/users/sessions", "", request.ToJson(), Type::POST, "");
    co_return ReadAnswer<OstrelCreateUserSessionResponse>(answer);
}

engine::Task<OstrelGetAuthSessionResponse> OstrelClient::GetUserSessionAsync(std::string authSession) {
    // The token becomes part of the path, so it is escaped: "a/b" goes in as "a%2Fb" and cannot
    // add a segment. DoRequest signs this escaped path, the same text it sends.
    std::string path = "/v1/auth/sessions/" + EscapePathSegment(authSession);
    std::optional<Json> answer = co_await DoRequest(path, "", std::nullopt, Type::GET, "");
    co_return ReadAnswer<OstrelGetAuthSessionResponse>(answer);
}

engine::Task<OstrelGetIdentitiesResponse> OstrelClient::GetUserIdentitiesAsync(std::string userSession) {
    // The user token is the bearer. If the service answers with a bare array, ReadSuccess has
    // already wrapped it under "response" before FromJson sees it.
    std::optional<Json> answer = co_await DoRequest("/v1/users/identities", "", std::nullopt, Type::GET, userSession);
    co_return ReadAnswer<OstrelGetIdentitiesResponse>(answer);
}

engine::Task<OstrelReissueAuthSessionTokenResponse> OstrelClient::ReissueAuthSessionTokenAsync(
    OstrelReissueAuthSessionTokenRequest request) {
    // The path is fixed and no bearer is sent, so the token being replaced reaches the service
    // through the record alone.
    std::optional<Json> answer =
        co_await DoRequest("/v1/auth/sessions/ztqm/token", "", request.ToJson(), Type::POST, "");
    co_return ReadAnswer<OstrelReissueAuthSessionTokenResponse>(answer);
}

}  // namespace account
