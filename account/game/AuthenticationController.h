#pragma once
// AuthenticationController: the game's one authentication service. It owns the authentication
// client (account::Ostrel), turns its answers into UserSession objects and publishes them as an
// observable value; everything else that needs the signed-in player reads the session here or
// listens to its changes. A persistent scene singleton made by the start-up, which calls Init
// once; from then on it refreshes the session on its own every 2700 s of real time.
//
// Passwords and tokens never reach a log: failures are logged by their kind and status alone.
// Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "account/Ostrel.h"
#include "account/game/UserSession.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "foundation/ObservableValue.h"
#include "foundation/singleton/ZTMonoSingleton.h"

namespace game {

// A failed sign-in or sign-up as the forms show it: the account service's message, ": " and its
// description, with the service's failure inside.
class AuthenticationError : public std::runtime_error {
public:
    AuthenticationError(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

class AuthenticationController : public foundation::ZTMonoSingleton<AuthenticationController> {
public:
    static constexpr int OSTREL_UPDATE_TOKEN_TIMEOUT_IN_SECONDS = 2700;
    static constexpr const char* LOGIN_TYPE_KEY = "LoginTypeKey";
    static constexpr const char* EMAIL_PATTERN = R"(^[a-zA-Z0-9+._-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)";
    static constexpr const char* kTag = "AuthenticationController";

    // The login type read at Init and rewritten by every successful login and by sign-out.
    static account::Ostrel::LoginType UserLoginType() { return _loginType; }
    // Whether the text, lower-cased, is an e-mail address (the forms' rule too).
    static bool IsEmail(const std::string& text);
    // Lower case, leading and trailing spaces removed: the one form of an address sent.
    static std::string NormalizeEmail(const std::string& email);

    // The controller once it woke, without searching the scenes (cheap enough for a per-frame
    // test); null before and after.
    static AuthenticationController* Running() { return s_running.Get(); }

    const UserSessionPtr& Session() const { return _session.Value(); }
    bool HasSession() const { return _session.Value() != nullptr; }
    bool IsReady() const { return _isReady; }
    // The auth token of the last login of this run; none at start and after a sign-out.
    const std::optional<std::string>& AuthToken() const { return _authToken; }

    // Listeners run inside the operation that replaced the session, in the order added; null
    // after a sign-out.
    engine::Event<const UserSessionPtr&>& OnSessionChanged() { return _session.Changed(); }
    engine::Event<>& OnSignOut() { return _onSignOut; }

    // The client on the account service of the settings, then the start-up session.
    void Init();
    // The same with a client of the caller's (tests).
    void Init(std::unique_ptr<account::Ostrel> ostrel);

    // Fails with AuthenticationError for a refusal of the account service; then nothing has
    // changed. A profile sync that fails keeps the earlier account: its token stays the kept
    // one, a session for it is published again, and the sync's failure is thrown.
    engine::Task<void> Login(std::string email, std::string password);
    engine::Task<bool> AnonymousLogin();
    // True, with login type 2, only when the games sign-in succeeded.
    engine::Task<bool> LoginWithGamesAccount(std::string origin);
    engine::Task<bool> IsAuthenticated();
    // Publishes no session at once; `onFinished` (may be empty) and OnSignOut follow once the
    // profile was made again for the next session, or its making failed (logged).
    void SignOut(std::function<void()> onFinished);
    engine::Task<bool> IsUserRegistered();
    engine::Task<std::string> SensitiveUserCredential();
    // Masks the middle of the credential in place and answers it; "" stays "".
    static std::string ConcealIdentity(std::string& credential);
    // Fails with AuthenticationError for a refusal of the account service (the message holds
    // "registered" for an address taken); a failed profile sync afterwards is logged only.
    engine::Task<void> CreateAccount(std::string email, std::string password);

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<void> InitSession();
    engine::Task<void> RefreshSessionToken();
    engine::Task<void> FinishSignOut(std::function<void()> onFinished);
    engine::Task<void> PublishFallbackSession(std::string authToken);
    void StoreLoginType(account::Ostrel::LoginType type);
    account::Ostrel& Client();

    static inline account::Ostrel::LoginType _loginType = account::Ostrel::LoginType::Anonymous;
    static inline engine::Ref<AuthenticationController> s_running;
    std::unique_ptr<account::Ostrel> _ostrel;
    bool _isUserRegistered = false;
    std::optional<std::string> _userIdentity;
    engine::Event<> _onSignOut;
    foundation::ObservableValue<UserSessionPtr> _session;
    bool _isReady = false;
    std::optional<std::string> _authToken;
    double _lastSessionTokenUpdate = 0.0;
};

}  // namespace game
