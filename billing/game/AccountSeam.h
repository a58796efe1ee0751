#pragma once
// MERGE SEAM: the products manager and the purchase consumer need the signed-in session, which
// the authentication controller (account/game) provides once it lands. Until then they reach
// it only through these calls; the merger replaces each body with the controller's own call
// (IsReady -> AuthenticationController::Instance()->IsReady(), HasSession/Session ->
// HasSession()/Session()->UserToken()/UserId(), AnonymousLogin -> AnonymousLogin()) and
// deletes this file. Tests and the start-up may set the hooks meanwhile.

#include <functional>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"

namespace game {

struct AccountSession {
    std::string UserToken;
    std::string UserId;
};

class AccountSeam {
public:
    struct Hooks {
        std::function<bool()> isReady;
        std::function<std::optional<AccountSession>()> session;
        std::function<engine::Task<void>()> anonymousLogin;
    };

    static void Set(Hooks hooks);
    static void Reset();

    // Without hooks: not ready, no session.
    static bool IsReady();
    static bool HasSession() { return Session().has_value(); }
    static std::optional<AccountSession> Session();
    static engine::Task<void> AnonymousLogin();
};

}  // namespace game
