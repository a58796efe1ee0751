#pragma once
// The games identity provider's callback operations as tasks for the authentication client.
// Each task completes with the provider's first answer; later ones are ignored.

#include <optional>
#include <string>

#include "account/identity/AccountGamesManager.h"
#include "account/identity/AccountGamesStatus.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace account {

class OstrelGames {
public:
    // Takes the AccountGamesManager singleton and starts its native SDK without waiting.
    // Throws std::logic_error when the scene holds no manager.
    OstrelGames();

    // Asks first whether the games app is there; without it, ErrorToSignIn and no sign-in.
    engine::Task<AccountGamesStatus> SignIn();
    engine::Task<AccountGamesStatus> SilentSignIn();
    engine::Task<AccountGamesStatus> LinkCredentials();
    engine::Task<AccountGamesStatus> SignOut();
    // Absent when the provider failed.
    engine::Task<std::optional<std::string>> GetAuthSession();
    void SetAuthSession(const std::string& authToken);

    // Tokens are never written to a log.
    static void SensitiveLog(const std::string&) {}

private:
    AccountGamesManager& Manager() const;
    engine::Task<bool> HasGamesApp();

    engine::Ref<AccountGamesManager> _accountGamesManager;
};

}  // namespace account
