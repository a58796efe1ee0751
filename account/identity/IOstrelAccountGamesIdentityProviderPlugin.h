#pragma once
// One platform's native side of the games identity provider: each call answers through one
// of its two callbacks.

#include <string>

#include "foundation/plugins/PluginCallback.h"

namespace account {

class IOstrelAccountGamesIdentityProviderPlugin {
public:
    using Callback = foundation::PluginCallback;

    virtual ~IOstrelAccountGamesIdentityProviderPlugin() = default;

    virtual void Init(Callback onSuccess, Callback onFailure) = 0;
    virtual void SignIn(Callback onSuccess, Callback onFailure) = 0;
    virtual void SilentSignIn(Callback onSuccess, Callback onFailure) = 0;
    virtual void SignOut(Callback onSuccess, Callback onFailure) = 0;
    virtual void LinkCredentials(Callback onSuccess, Callback onFailure) = 0;
    virtual void GetAuthSession(Callback onSuccess, Callback onFailure) = 0;
    virtual void SetAuthSession(const std::string& authToken) = 0;
    virtual void HasGamesApp(Callback onSuccess, Callback onFailure) = 0;
};

}  // namespace account
