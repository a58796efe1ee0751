/*
 * Turns the account client's answers into sessions and publishes them through one observable
 * value, whose listeners run inside the operation that sets it. Init takes the client, reads the
 * saved login type and starts the first session; Update then renews the session on a timer. The
 * logins, the sign-up and the sign-out share the client's kept auth token, the saved login type
 * and the cached identity, so the order in which they write these decides which account survives a
 * failure. Failures are carried out of their catch blocks as exception pointers, then logged or
 * rethrown.
 */
#include "account/game/AuthenticationController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <utility>

#include "account/KeyManager.h"
#include "account/OstrelClientException.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {
namespace {

using LoginType = account::Ostrel::LoginType;

// The service's refusal as the forms show it; anything else passes on unchanged.
std::exception_ptr AsFormError(std::exception_ptr error) {
    // Rethrowing is how the type behind an exception_ptr is found out. A refusal becomes text such
    // as "INVALID_CREDENTIALS: The credentials were not accepted", with the original exception
    // kept inside.
    try {
        std::rethrow_exception(error);
    } catch (const account::OstrelClientException& refusal) {
        return std::make_exception_ptr(
            AuthenticationError(refusal.Message() + ": " + refusal.Description(), std::current_exception()));
    } catch (...) {
        return std::current_exception();
    }
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

bool AuthenticationController::IsEmail(const std::string& text) {
    static const std::regex kPattern(EMAIL_PATTERN);
    return std::regex_match(Lower(text), kPattern);
}

std::string AuthenticationController::NormalizeEmail(const std::string& email) {
    auto first = std::find_if_not(email.begin(), email.end(), [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(email.rbegin(), email.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // For text of spaces alone the forward search ends at end() and the backward one at begin(),
    // so first is not below last and the answer is "". An empty input gives the same.
    return first < last ? Lower(std::string(first, last)) : std::string();
}

void AuthenticationController::Awake() {
    ZTMonoSingleton::Awake();
    // A duplicate must not replace the controller that is already running.
    if (!IsDuplicate()) {
        s_running = this;
    }
}

void AuthenticationController::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a duplicate leaves
    // Running() pointing at the real one.
    if (s_running.Get() == this) {
        s_running.Reset();
    }
    ZTMonoSingleton::OnDestroy();
}

void AuthenticationController::Init() {
    std::string key = account::KeyManager::GetApplicationId(account::KeyManager::ApplicationIds::ApplicationKey);
    std::string secret = account::KeyManager::GetApplicationId(account::KeyManager::ApplicationIds::ApplicationSecret);
    Init(std::make_unique<account::Ostrel>(std::move(key), std::move(secret), false,
                                           engine::Settings::GetString("account.base_url")));
}

void AuthenticationController::Init(std::unique_ptr<account::Ostrel> ostrel) {
    // Replacing the client would pull it from under requests still awaiting it, so the first one
    // stays and a second call only warns.
    if (_ostrel) {
        engine::Log::Warning("Init was called before; the first client stays", kTag);
        return;
    }
    _ostrel = std::move(ostrel);
    // With nothing saved the value is 0, the anonymous type.
    _loginType = static_cast<LoginType>(engine::Preferences::GetInt(LOGIN_TYPE_KEY, 0));
    // Not awaited: Init returns while the request may still run, and IsReady tells when it has
    // ended. InitSession catches its own failures.
    InitSession().Forget();
}

account::Ostrel& AuthenticationController::Client() {
    if (!_ostrel) {
        throw std::logic_error("AuthenticationController::Init comes first");
    }
    return *_ostrel;
}

engine::Task<void> AuthenticationController::InitSession() {
    std::exception_ptr failure;
    try {
        account::OstrelCreateUserSessionResponse answer = co_await Client().CreateUserSessionAsync("");
        _session.SetValue(UserSession::FromResponse(answer));
        // Asked for its side effect: an e-mail identity found here is cached for later calls.
        co_await IsUserRegistered();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Exception(failure, "The start-up session failed", kTag);
    }
    // Set after a failure too. Update does nothing until then, so an unreachable service at start
    // would otherwise stop the refreshes that can still bring a session.
    _isReady = true;
    _lastSessionTokenUpdate = engine::Time::RealtimeSinceStartup();
}

void AuthenticationController::Update() {
    if (!_isReady) {
        return;
    }
    double now = engine::Time::RealtimeSinceStartup();
    if (now - _lastSessionTokenUpdate >= static_cast<double>(OSTREL_UPDATE_TOKEN_TIMEOUT_IN_SECONDS)) {
        // The time is taken before the request, so a slow answer does not start a second refresh
        // in the next frame, and a failed one is tried again only after another 2700 s.
        _lastSessionTokenUpdate = now;
        RefreshSessionToken().Forget();
    }
}

engine::Task<void> AuthenticationController::RefreshSessionToken() {
    std::exception_ptr failure;
    try {
        account::OstrelCreateUserSessionResponse answer = co_await Client().CreateUserSessionAsync("");
        // Reached only with an answer in hand; when the request fails, the earlier session stays
        // published.
        _session.SetValue(UserSession::FromResponse(answer));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Exception(failure, "The session refresh failed", kTag);
    }
}

void AuthenticationController::StoreLoginType(LoginType type) {
    _loginType = type;
    engine::Preferences::SetInt(LOGIN_TYPE_KEY, static_cast<int>(type));
    // A failed save is only warned about: this run goes on with the new type, while the next start
    // reads whatever was saved last.
    if (!engine::Preferences::Save()) {
        engine::Log::Warning("The login type was not saved", kTag);
    }
}

// The earlier account stays the one kept until the new one has a session and a profile: a
// token is kept only when everything after it succeeded.
engine::Task<void> AuthenticationController::Login(std::string email, std::string password) {
    account::Ostrel& client = Client();
    email = NormalizeEmail(email);
    // Read before any request, because it is what every failure path below puts back.
    std::string earlier = co_await client.GetAuthToken(false);
    std::string authToken;
    UserSessionPtr session;
    std::exception_ptr failure;
    try {
        authToken = co_await client.CreateAuthSessionAsync(std::move(email), std::move(password));
        // The new token is held in a local and passed on by hand, while the client keeps the
        // earlier one until the profile sync has succeeded.
        client.StoreAuthToken(earlier);
        session = UserSession::FromResponse(co_await client.CreateUserSessionAsync(authToken));
    } catch (...) {
        failure = AsFormError(std::current_exception());
    }
    // Repeated for the path where the try block threw before its own restore. After this line the
    // kept token is the earlier one either way.
    client.StoreAuthToken(earlier);
    if (failure) {
        std::rethrow_exception(failure);
    }
    try {
        // The sync gets the session as an argument, since it is not published yet and Session()
        // still answers the earlier one.
        co_await PlayerData::SyncWithServer(session);
        client.StoreAuthToken(authToken);
        _authToken = authToken;
        // Before the session goes out, so its listeners read the login type it came with.
        StoreLoginType(LoginType::Email);
        _session.SetValue(session);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    // The catch block only records the failure because C++ allows no co_await inside a handler,
    // and the fallback session below needs one.
    client.StoreAuthToken(earlier);
    engine::Log::Exception(failure, "The sign-in's profile sync failed; the earlier account stays", kTag);
    co_await PublishFallbackSession(earlier);
    std::rethrow_exception(failure);
}

// With no earlier token a new anonymous identity is made, as there was no account to keep.
engine::Task<void> AuthenticationController::PublishFallbackSession(std::string authToken) {
    account::OstrelCreateUserSessionResponse answer = co_await Client().AnonymousAuthenticate(std::move(authToken));
    _session.SetValue(UserSession::FromResponse(answer));
}

engine::Task<bool> AuthenticationController::AnonymousLogin() {
    std::exception_ptr failure;
    try {
        account::Ostrel& client = Client();
        // The token already kept is sent along, so a returning player gets the same account back
        // instead of a new one.
        std::string token = co_await client.GetAuthToken(false);
        _authToken = token;
        account::OstrelCreateUserSessionResponse answer = co_await client.AnonymousAuthenticate(token);
        // Stored before the session is published, so listeners called by SetValue already read the
        // anonymous type.
        StoreLoginType(LoginType::Anonymous);
        _session.SetValue(UserSession::FromResponse(answer));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Exception(failure, "The anonymous login failed", kTag);
        co_return false;
    }
    co_return true;
}

engine::Task<bool> AuthenticationController::LoginWithGamesAccount(std::string origin) {
    std::exception_ptr failure;
    bool signedIn = false;
    try {
        account::Ostrel& client = Client();
        // Shared with the callback, so the flag stays valid for as long as the intent holds the
        // callback, whatever happens to this coroutine.
        auto succeeded = std::make_shared<bool>(false);
        account::SignInIntent intent([succeeded](bool result) { *succeeded = result; }, LoginType::Games,
                                     std::move(origin));
        co_await client.SignIn(intent);
        // Login type, token and session are touched only after a reported success; a refused
        // sign-in leaves all three as they were and answers false.
        if (*succeeded) {
            account::OstrelCreateUserSessionResponse answer = co_await client.CreateUserSessionAsync("");
            _authToken = co_await client.GetAuthToken(false);
            StoreLoginType(LoginType::Games);
            _session.SetValue(UserSession::FromResponse(answer));
            co_await PlayerData::SyncWithServer(Session());
            signedIn = true;
        } else {
            engine::Log::Warning("The games sign-in did not succeed", kTag);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Exception(failure, "The games-account login failed", kTag);
    }
    co_return signedIn;
}

engine::Task<bool> AuthenticationController::IsAuthenticated() {
    co_return co_await Client().HasAuthSession();
}

void AuthenticationController::SignOut(std::function<void()> onFinished) {
    // The cached identity goes first: IsUserRegistered would otherwise go on answering true for
    // the account just left.
    _userIdentity.reset();
    _isUserRegistered = false;
    Client().SignOut();
    // Listeners run inside this call and receive null, so they know of the sign-out before SignOut
    // returns.
    _session.SetValue(nullptr);
    _authToken.reset();
    StoreLoginType(LoginType::Anonymous);
    FinishSignOut(std::move(onFinished)).Forget();
}

// Always finishes, so the waiting overlay of the sign-out never stays up.
engine::Task<void> AuthenticationController::FinishSignOut(std::function<void()> onFinished) {
    std::exception_ptr failure;
    try {
        // Waits for the next session, so somebody has to sign in again before the sign-out can
        // finish.
        co_await PlayerData::TryNewFromServer();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Exception(failure, "The profile was not made again after the sign-out", kTag);
    }
    // Reached on success and failure alike, so OnSignOut and then the callback each run once per
    // sign-out.
    _onSignOut.Invoke();
    if (onFinished) {
        onFinished();
    }
}

engine::Task<bool> AuthenticationController::IsUserRegistered() {
    // Only a positive answer is cached. An account without an e-mail identity is asked about again
    // on each call, so a later sign-up is noticed.
    if (_isUserRegistered) {
        co_return true;
    }
    std::string identity = co_await Client().GetUserIdentitiesAsync();
    _isUserRegistered = IsEmail(identity);
    if (!_isUserRegistered) {
        co_return false;
    }
    _userIdentity = identity;
    co_return true;
}

engine::Task<std::string> AuthenticationController::SensitiveUserCredential() {
    if (_isUserRegistered && _userIdentity) {
        // Masks the cached identity itself, so from the first call on _userIdentity holds the
        // starred text. Later calls mask the same positions again and give the same result.
        co_return ConcealIdentity(*_userIdentity);
    }
    std::string identity = co_await Client().GetUserIdentitiesAsync();
    co_return ConcealIdentity(identity);
}

std::string AuthenticationController::ConcealIdentity(std::string& credential) {
    if (credential.empty()) {
        return credential;
    }
    const float count = static_cast<float>(credential.size());
    // Both ends are cut down and the range includes the last one: ten characters give 2 and 7, so
    // "abcdefghij" becomes "ab******ij". A single character gives 0 and 0 and is fully hidden.
    auto from = static_cast<std::size_t>(std::trunc(count * 0.25f));
    auto to = std::min(static_cast<std::size_t>(std::trunc(count * 0.75f)), credential.size() - 1);
    for (std::size_t i = from; i <= to; ++i) {
        credential[i] = '*';
    }
    return credential;
}

engine::Task<void> AuthenticationController::CreateAccount(std::string email, std::string password) {
    email = NormalizeEmail(email);
    UserSessionPtr session;
    std::exception_ptr failure;
    try {
        account::Ostrel& client = Client();
        std::string token = co_await client.GetAuthToken(false);
        session = UserSession::FromResponse(co_await client.AnonymousAuthenticate(token));
        account::OstrelEmailSignUpResponse signUp = co_await client.EmailSignUp(email, password);
        if (!signUp.success) {
            // An answer without success is turned into the same exception type as a refused
            // request, so AsFormError gives the form one kind of error for both.
            throw account::OstrelClientException(signUp.description, signUp.status);
        }
        co_await client.AddNewEmailCredential(email, password, session->UserToken());
        // Published only once the credential is attached to the session's user; a failure in an
        // earlier step leaves the former session in place.
        _session.SetValue(session);
    } catch (...) {
        failure = AsFormError(std::current_exception());
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    try {
        // By now the account exists, so a failed sync is logged and the sign-up still counts as
        // done.
        co_await PlayerData::SyncWithServer(session);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Exception(failure, "The profile did not sync after the sign-up", kTag);
    }
}

void AuthenticationController::RegisterType() {
    engine::TypeBuilder<AuthenticationController>("AuthenticationController");
}

}  // namespace game
