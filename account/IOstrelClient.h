/*
 * Separates the account flows from the transport: Ostrel owns its client through this interface,
 * and OstrelClient implements it over HTTP. Requests and tokens are passed by value, so a
 * suspended task does not depend on the caller's variables. A result or failure surfaces when the
 * returned task is awaited.
 */
#pragma once
// The account service's ten operations, in slot order. Each fails with OstrelClientException
// or one of its subtypes.

#include <string>

#include "account/OstrelRequests.h"
#include "account/OstrelResponses.h"
#include "engine/tasks/Task.h"

namespace account {

class IOstrelClient {
public:
    // Virtual because Ostrel destroys its client through a unique_ptr to this interface.
    virtual ~IOstrelClient() = default;

    virtual engine::Task<OstrelAnonymousSignUpResponse> AnonymousSignUpAsync(OstrelAnonymousSignUpRequest request) = 0;
    virtual engine::Task<OstrelEmailSignUpResponse> EmailSignUpAsync(OstrelEmailSignUpRequest request) = 0;
    virtual engine::Task<OstrelResetEmailResponse> ResetEmailAsync(OstrelResetEmailRequest request) = 0;
    virtual engine::Task<OstrelAddNewEmailCredentialResponse> AddNewEmailCredentialAsync(
        OstrelAddNewEmailCredentialRequest request, std::string sessionToken) = 0;
    // Shares its answer type with CreateAuthSessionAsync; the two differ in the credentials the
    // request carries.
    virtual engine::Task<OstrelCreateAuthSessionResponse> CreateAuthWithEmailSessionAsync(
        OstrelCreateAuthWithEmailSessionRequest request) = 0;
    virtual engine::Task<OstrelCreateAuthSessionResponse> CreateAuthSessionAsync(
        OstrelCreateAuthSessionRequest request) = 0;
    virtual engine::Task<OstrelCreateUserSessionResponse> CreateUserSessionAsync(
        OstrelCreateUserSessionRequest request) = 0;
    virtual engine::Task<OstrelGetAuthSessionResponse> GetUserSessionAsync(std::string authSession) = 0;
    virtual engine::Task<OstrelGetIdentitiesResponse> GetUserIdentitiesAsync(std::string userSession) = 0;
    virtual engine::Task<OstrelReissueAuthSessionTokenResponse> ReissueAuthSessionTokenAsync(
        OstrelReissueAuthSessionTokenRequest request) = 0;
};

}  // namespace account
