/*
 * Runs the account flows as coroutines that chain service calls and keep the resulting auth token
 * in the games store. An anonymous sign-up yields an identity token, which is traded for an auth
 * token, which is traded for a user session. Later calls start from the stored auth token, and a
 * 401 on a reissue or a user session clears it. SignIn tries the games account where it applies
 * and records the login type that SignOut later checks.
 */
#include "account/Ostrel.h"

#include <stdexcept>
#include <utility>

#include "account/OstrelClient.h"
#include "account/OstrelClientException.h"
#include "account/OstrelVocabulary.h"
#include "engine/core/Log.h"

namespace account {
namespace {

using Code = AccountGamesData::AccountGamesStatusEnum;

// Status and description only: an exception's other texts could carry what was sent.
void LogFailure(const char* operation, const std::exception& error) {
    // The client's own exceptions are picked out first, so that their what() text stays out of the
    // log.
    if (const auto* client = dynamic_cast<const OstrelClientException*>(&error)) {
        engine::Log::Error(std::string(operation) + " failed: " + client->Message() + " - " + client->Description(),
                           Ostrel::kTag);
        return;
    }
    engine::Log::Error(std::string(operation) + " failed: " + error.what(), Ostrel::kTag);
}

}  // namespace

Ostrel::Ostrel(std::string applicationKey, std::string applicationSecret, bool shouldAutomaticallyLoginWithGames,
               std::string baseUrl)
    : Ostrel(
          std::make_unique<OstrelClient>(std::move(baseUrl), std::move(applicationKey), std::move(applicationSecret)),
          std::make_unique<DeviceInfoManager>(), shouldAutomaticallyLoginWithGames) {}

// Takes ownership of both objects, which must not be null because the flows dereference them
// unchecked.
Ostrel::Ostrel(std::unique_ptr<IOstrelClient> client, std::unique_ptr<DeviceInfoManager> deviceInfoManager,
               bool shouldAutomaticallyLoginWithGames)
    : _client(std::move(client)),
      _deviceInfoManager(std::move(deviceInfoManager)),
      _shouldAutomaticallyLoginWithGames(shouldAutomaticallyLoginWithGames) {}

// An absent and an empty stored token both come back as the empty text, and no reissue is
// attempted for them.
engine::Task<std::string> Ostrel::GetAuthToken(bool forceReissue) {
    std::optional<std::string> authToken = co_await _ostrelGames.GetAuthSession();
    if (!authToken || authToken->empty()) {
        co_return std::string();
    }
    if (!forceReissue) {
        co_return *authToken;
    }
    co_return co_await Reissue(*authToken);
}

// Has three outcomes: success stores and returns the new token, a 401 clears the store and returns
// the empty text, and another client failure, such as a time-out, returns the old token with the
// store untouched. A caller that forced a reissue may therefore get the same token back.
engine::Task<std::string> Ostrel::Reissue(std::string authToken) {
    bool refused = false;
    bool failed = false;
    std::string reissued;
    try {
        // Passed without a move because the old token is still needed as the fallback answer.
        OstrelReissueAuthSessionTokenRequest request{authToken};
        OstrelReissueAuthSessionTokenResponse answer =
            co_await _client->ReissueAuthSessionTokenAsync(std::move(request));
        reissued = answer.authToken;
    } catch (const OstrelClientUnauthorizedException&) {
        // Caught ahead of its base type; in the other order a refused token would be kept as if
        // the failure were temporary.
        refused = true;
    } catch (const OstrelClientException&) {
        failed = true;
    }
    if (refused) {
        ResetAuthToken();
        co_return std::string();
    }
    if (failed) {
        co_return authToken;
    }
    StoreAuthToken(reissued);
    co_return reissued;
}

engine::Task<bool> Ostrel::HasAuthSession() {
    std::string token = co_await GetAuthToken(false);
    co_return !token.empty();
}

engine::Task<std::string> Ostrel::CreateAuthSessionAsync(std::string token) {
    OstrelCreateAuthSessionRequest request;
    request.identityProvider = OstrelIdentityProvider::Ostrel;
    request.credentials.token = std::move(token);
    request.deviceInfo = _deviceInfoManager->Extract();
    OstrelCreateAuthSessionResponse answer = co_await _client->CreateAuthSessionAsync(std::move(request));
    StoreAuthToken(answer.authToken);
    co_return answer.authToken;
}

engine::Task<std::string> Ostrel::CreateAuthSessionAsync(std::string email, std::string password) {
    OstrelCreateAuthWithEmailSessionRequest request;
    request.identityProvider = OstrelIdentityProvider::Ostrel;
    request.credentials.email = std::move(email);
    request.credentials.password = std::move(password);
    request.deviceInfo = _deviceInfoManager->Extract();
    OstrelCreateAuthSessionResponse answer = co_await _client->CreateAuthWithEmailSessionAsync(std::move(request));
    StoreAuthToken(answer.authToken);
    co_return answer.authToken;
}

engine::Task<OstrelCreateUserSessionResponse> Ostrel::CreateUserSessionAsync(std::string authToken) {
    if (authToken.empty()) {
        authToken = co_await GetAuthToken(false);
    }
    OstrelCreateUserSessionRequest request{authToken, _deviceInfoManager->Extract()};
    OstrelCreateUserSessionResponse answer;
    try {
        answer = co_await _client->CreateUserSessionAsync(std::move(request));
    } catch (const OstrelClientUnauthorizedException&) {
        // The store is cleared even when the caller passed the refused token in. Other failures
        // leave it alone, so a later attempt can use it.
        ResetAuthToken();
        throw;
    }
    _deviceInfoManager->SetCountryByIp(answer.countryByIp);
    // Calling an empty std::function would throw std::bad_function_call, so having no listener is
    // allowed.
    if (OstrelUserInfoUpdatedMessage) {
        OstrelUserInfoUpdatedMessage(answer.userToken, answer.userId);
    }
    co_return answer;
}

// A given token goes straight to the user session. An empty one takes three requests: sign-up,
// auth session, user session. The second has already stored the auth token, so if the third times
// out, a later call can go on from the store.
engine::Task<OstrelCreateUserSessionResponse> Ostrel::AnonymousAuthenticate(std::string authToken) {
    OstrelDeviceInfo deviceInfo = _deviceInfoManager->Extract();
    if (authToken.empty()) {
        OstrelAnonymousSignUpRequest request{deviceInfo};
        OstrelAnonymousSignUpResponse identity = co_await _client->AnonymousSignUpAsync(std::move(request));
        authToken = co_await CreateAuthSessionAsync(identity.token);
    }
    co_return co_await CreateUserSessionAsync(authToken);
}

engine::Task<OstrelEmailSignUpResponse> Ostrel::EmailSignUp(std::string email, std::string password) {
    OstrelEmailSignUpRequest request{_deviceInfoManager->Extract(), std::move(email), std::move(password)};
    try {
        // Awaited inside the try so that a failure surfaces here; the bare throw below keeps the
        // original exception type for the caller.
        co_return co_await _client->EmailSignUpAsync(std::move(request));
    } catch (const std::exception& error) {
        LogFailure("EmailSignUp", error);
        throw;
    }
}

engine::Task<OstrelAddNewEmailCredentialResponse> Ostrel::AddNewEmailCredential(std::string email, std::string password,
                                                                                std::string userToken) {
    OstrelAddNewEmailCredentialRequest request;
    request.credentials.email = std::move(email);
    request.credentials.password = std::move(password);
    try {
        co_return co_await _client->AddNewEmailCredentialAsync(std::move(request), std::move(userToken));
    } catch (const std::exception& error) {
        LogFailure("AddNewEmailCredential", error);
        throw;
    }
}

engine::Task<OstrelResetEmailResponse> Ostrel::ResetPassword(std::string email) {
    OstrelResetEmailRequest request;
    request.email = std::move(email);
    co_return co_await _client->ResetEmailAsync(std::move(request));
}

// Opens a new user session first, because the identities call needs a user token. That raises
// OstrelUserInfoUpdatedMessage too, and a 401 on the session clears the store.
engine::Task<std::string> Ostrel::GetUserIdentitiesAsync() {
    std::string token = co_await GetAuthToken(false);
    OstrelCreateUserSessionResponse session = co_await CreateUserSessionAsync(token);
    OstrelGetIdentitiesResponse identities = co_await _client->GetUserIdentitiesAsync(session.userToken);
    for (const OstrelGetIdentityResponse& identity : identities.response) {
        if (identity.type == OstrelIdentityType::Email) {
            co_return identity.key;
        }
    }
    co_return std::string();
}

engine::Task<void> Ostrel::SignIn(SignInIntent intent) {
    bool result = co_await GamesSignIn(intent);
    // The first success switches the automatic games login off for the rest of this object's life;
    // a failure leaves it as it was.
    _shouldAutomaticallyLoginWithGames = _shouldAutomaticallyLoginWithGames && !result;
    intent.Result(result);
    _loginTypeUsed = intent.UserLoginType;
}

// With a stored token, a non-games login succeeds at once, while a games login must still pass the
// silent sign-in. Without one, the automatic games login is tried whatever type the intent names,
// and if it is switched off the answer is false.
engine::Task<bool> Ostrel::GamesSignIn(SignInIntent intent) {
    bool hasSession = co_await HasAuthSession();
    if (hasSession) {
        if (intent.UserLoginType != LoginType::Games) {
            co_return true;
        }
        co_return co_await OstrelGamesSignIn(&OstrelGames::SilentSignIn, Code::SuccessSilentSignIn, intent.Origin);
    }
    if (_shouldAutomaticallyLoginWithGames) {
        co_return co_await OstrelGamesSignIn(&OstrelGames::SignIn, Code::SuccessSignIn, intent.Origin);
    }
    co_return false;
}

// Runs the OstrelGames call the pointer names and compares its status with the one code expected
// of it. After SilentSignIn even SuccessSignIn counts as a failure: the answer is false and no
// message is raised.
engine::Task<bool> Ostrel::OstrelGamesSignIn(GamesCall task, Code successfulStatus, std::string origin) {
    AccountGamesStatus status = co_await (_ostrelGames.*task)();
    if (status.Code() != successfulStatus) {
        co_return false;
    }
    if (OstrelGamesSignInMessage) {
        OstrelGamesSignInMessage(MethodType::SignInGames, origin);
    }
    co_return true;
}

void Ostrel::SignOut() {
    if (_loginTypeUsed == LoginType::Games) {
        // Started without waiting for it, so the stored token is cleared however the games
        // sign-out ends.
        _ostrelGames.SignOut().Forget();
    }
    ResetAuthToken();
}

}  // namespace account
