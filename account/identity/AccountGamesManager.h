#pragma once
// The scene singleton the account client talks to: it forwards every call to the games
// identity provider set in the scene and relays the answer (a null callback is skipped).

#include <string>

#include "account/identity/IGamesIdentityProvider.h"
#include "engine/scene/Ref.h"
#include "foundation/singleton/ZTMonoSingleton.h"

namespace account {

class AccountGamesManager : public foundation::ZTMonoSingleton<AccountGamesManager> {
public:
    AccountGamesManager() = default;
    explicit AccountGamesManager(engine::Ref<engine::Component> gamesSdkProvider)
        : _gamesSdkProvider(std::move(gamesSdkProvider)) {}

    void Initialize(GamesStatusCallback onResponse);
    void SignIn(GamesStatusCallback onResponse);
    void SilentSignIn(GamesStatusCallback onResponse);
    void SignOut(GamesStatusCallback onResponse);
    void LinkCredentials(GamesStatusCallback onResponse);
    void GetAuthSession(GamesTokenCallback onResponse);
    void SetAuthSession(const std::string& authToken);
    void HasGamesApp(GamesBoolCallback onResponse);

    static void RegisterType();

protected:
    // Throws std::logic_error when the provider is missing or not a games identity provider.
    void Awake() override;

private:
    IGamesIdentityProvider& Sdk() const;

    engine::Ref<engine::Component> _gamesSdkProvider;
    bool _hasGamesSdk = false;
};

}  // namespace account
