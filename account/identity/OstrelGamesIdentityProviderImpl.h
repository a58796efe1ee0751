#pragma once
// The games identity provider placed in the start-up scene: it turns the two-callback answers
// of the platform's native plugin into status records. Each native call is answered once: by
// the plugin, or, when it stays silent past "account.native_call_timeout_seconds" of real
// time, as a failure with a warning in the log, so that no caller waits forever.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/identity/IGamesIdentityProvider.h"
#include "account/identity/IOstrelAccountGamesIdentityProviderPlugin.h"
#include "engine/scene/Component.h"

namespace account {

class OstrelGamesIdentityProviderImpl : public engine::Component, public IGamesIdentityProvider {
public:
    static constexpr const char* kTag = "OstrelGamesIdentityProviderImpl";
    static constexpr double kDefaultNativeCallTimeoutSeconds = 30.0;

    OstrelGamesIdentityProviderImpl() = default;
    // Tests hand in the plugin; otherwise the factory makes it when the component wakes.
    explicit OstrelGamesIdentityProviderImpl(std::unique_ptr<IOstrelAccountGamesIdentityProviderPlugin> plugin);

    void Init(GamesStatusCallback onResponse) override;
    void SignIn(GamesStatusCallback onResponse) override;
    void SilentSignIn(GamesStatusCallback onResponse) override;
    void SignOut(GamesStatusCallback onResponse) override;
    void LinkCredentials(GamesStatusCallback onResponse) override;
    void GetAuthSession(GamesTokenCallback onResponse) override;
    void SetAuthSession(const std::string& authToken) override;
    void HasGamesApp(GamesBoolCallback onResponse) override;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    using Plugin = IOstrelAccountGamesIdentityProviderPlugin;
    using PluginCall = void (Plugin::*)(Plugin::Callback, Plugin::Callback);

    struct PendingCall {
        std::string name;
        double deadline = 0.0;
        std::shared_ptr<bool> answered;
        std::function<void()> fail;
    };

    void CallStatus(const char* name, PluginCall call, GamesStatusCallback onResponse,
                    AccountGamesData::AccountGamesStatusEnum success, AccountGamesData::AccountGamesStatusEnum failure);
    // Calls the plugin with callbacks of which only the first answer counts, and arms the
    // time-out that answers `onFailure` instead.
    void CallOnce(const char* name, PluginCall call, std::function<void(const std::string&)> onSuccess,
                  std::function<void()> onFailure);

    std::unique_ptr<IOstrelAccountGamesIdentityProviderPlugin> _ostrelGamesIdentityProviderPlugin;
    std::vector<PendingCall> _pending;
};

}  // namespace account
