#pragma once
// The editor's games identity provider: no games account, and the auth token in the engine's
// preferences under "AUTH_TOKEN_EDITOR". Preferences are no place for a credential, so the
// factory picks this one only while "account.editor_identity_provider" is on (off by default).

#include <memory>
#include <string>

#include "account/identity/IOstrelAccountGamesIdentityProviderPlugin.h"

namespace account {

class OstrelAccountGamesIdentityProviderPluginEditor : public IOstrelAccountGamesIdentityProviderPlugin {
public:
    static constexpr const char* AuthToken = "AUTH_TOKEN_EDITOR";

    static std::string EditorAuthToken();
    static void SetEditorAuthToken(const std::string& authToken);

    // Logs that it started, then answers a failure: there is no games SDK here.
    void Init(Callback onSuccess, Callback onFailure) override;
    void SignIn(Callback, Callback onFailure) override { onFailure(""); }
    void SilentSignIn(Callback, Callback onFailure) override { onFailure(""); }
    void SignOut(Callback, Callback onFailure) override { onFailure(""); }
    void LinkCredentials(Callback, Callback onFailure) override { onFailure(""); }
    void GetAuthSession(Callback onSuccess, Callback) override { onSuccess(EditorAuthToken()); }
    void SetAuthSession(const std::string& authToken) override { SetEditorAuthToken(authToken); }
    void HasGamesApp(Callback, Callback onFailure) override { onFailure(""); }
};

// iOS has no native side in this game: its calls never answer.
class OstrelAccountGamesIdentityProviderPluginiOS : public IOstrelAccountGamesIdentityProviderPlugin {
public:
    void Init(Callback, Callback) override {}
    void SignIn(Callback, Callback) override {}
    void SilentSignIn(Callback, Callback) override {}
    void SignOut(Callback, Callback) override {}
    void LinkCredentials(Callback, Callback) override {}
    void GetAuthSession(Callback, Callback) override {}
    void SetAuthSession(const std::string&) override {}
    void HasGamesApp(Callback, Callback) override {}
};

class OstrelAccountGamesIdentityProviderPluginFactory {
public:
    static std::unique_ptr<IOstrelAccountGamesIdentityProviderPlugin> Create();
};

}  // namespace account
