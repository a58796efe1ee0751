#pragma once
// The games identity provider as the account client sees it; every callback is called once,
// on the main thread.

#include <functional>
#include <optional>
#include <string>

#include "account/identity/AccountGamesStatus.h"

namespace account {

using GamesStatusCallback = std::function<void(const AccountGamesStatus&)>;
// The stored auth token, or absent when the provider failed.
using GamesTokenCallback = std::function<void(const std::optional<std::string>&)>;
using GamesBoolCallback = std::function<void(bool)>;

class IGamesIdentityProvider {
public:
    virtual ~IGamesIdentityProvider() = default;

    virtual void Init(GamesStatusCallback onResponse) = 0;
    virtual void SignIn(GamesStatusCallback onResponse) = 0;
    virtual void SilentSignIn(GamesStatusCallback onResponse) = 0;
    virtual void SignOut(GamesStatusCallback onResponse) = 0;
    virtual void LinkCredentials(GamesStatusCallback onResponse) = 0;
    virtual void GetAuthSession(GamesTokenCallback onResponse) = 0;
    // The empty text clears it.
    virtual void SetAuthSession(const std::string& authToken) = 0;
    virtual void HasGamesApp(GamesBoolCallback onResponse) = 0;
};

}  // namespace account
