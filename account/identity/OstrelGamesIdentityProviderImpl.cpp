/*
 * Makes callback calls to the native plugin end in one answer, even when the native side answers
 * twice or not at all. Each such call is listed with a deadline, and its two callbacks share an
 * answered flag with that entry. The first answer sets the flag, and Update drops answered entries
 * and fails those past their deadline. The flag has no lock, so native answers must come on the
 * thread that runs Update.
 */
#include "account/identity/OstrelGamesIdentityProviderImpl.h"

#include <utility>

#include "account/identity/OstrelAccountGamesIdentityProviderPluginEditor.h"  // the factory
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/types/TypeRegistry.h"

namespace account {
namespace {

using Code = AccountGamesData::AccountGamesStatusEnum;

}  // namespace

OstrelGamesIdentityProviderImpl::OstrelGamesIdentityProviderImpl(
    std::unique_ptr<IOstrelAccountGamesIdentityProviderPlugin> plugin)
    : _ostrelGamesIdentityProviderPlugin(std::move(plugin)) {}

// A plugin given to the constructor is kept; otherwise the factory picks one. Calls made before
// this, without a given plugin, would go through a null pointer.
void OstrelGamesIdentityProviderImpl::Awake() {
    if (!_ostrelGamesIdentityProviderPlugin) {
        _ostrelGamesIdentityProviderPlugin = OstrelAccountGamesIdentityProviderPluginFactory::Create();
    }
}

void OstrelGamesIdentityProviderImpl::Init(GamesStatusCallback onResponse) {
    // There is no failure code for Init alone, so a failed start is reported as UnknownError.
    CallStatus("Init", &Plugin::Init, std::move(onResponse), Code::Success, Code::UnknownError);
}

void OstrelGamesIdentityProviderImpl::SignIn(GamesStatusCallback onResponse) {
    CallStatus("SignIn", &Plugin::SignIn, std::move(onResponse), Code::SuccessSignIn, Code::ErrorToSignIn);
}

void OstrelGamesIdentityProviderImpl::SilentSignIn(GamesStatusCallback onResponse) {
    CallStatus("SilentSignIn", &Plugin::SilentSignIn, std::move(onResponse), Code::SuccessSilentSignIn,
               Code::ErrorToSilentSignIn);
}

void OstrelGamesIdentityProviderImpl::SignOut(GamesStatusCallback onResponse) {
    CallStatus("SignOut", &Plugin::SignOut, std::move(onResponse), Code::SuccessSignOut, Code::ErrorToSignOut);
}

void OstrelGamesIdentityProviderImpl::LinkCredentials(GamesStatusCallback onResponse) {
    CallStatus("LinkCredentials", &Plugin::LinkCredentials, std::move(onResponse), Code::SuccessLinkCredentials,
               Code::ErrorToLinkCredentials);
}

// An empty token is still a token: it arrives as a present, empty text, while absent means a
// failure or a time-out.
void OstrelGamesIdentityProviderImpl::GetAuthSession(GamesTokenCallback onResponse) {
    CallOnce(
        "GetAuthSession", &Plugin::GetAuthSession, [onResponse](const std::string& token) { onResponse(token); },
        [onResponse] { onResponse(std::nullopt); });
}

void OstrelGamesIdentityProviderImpl::SetAuthSession(const std::string& authToken) {
    _ostrelGamesIdentityProviderPlugin->SetAuthSession(authToken);
}

void OstrelGamesIdentityProviderImpl::HasGamesApp(GamesBoolCallback onResponse) {
    // Only the side that answers counts, so a time-out reads as false, the same as no app.
    CallOnce(
        "HasGamesApp", &Plugin::HasGamesApp, [onResponse](const std::string&) { onResponse(true); },
        [onResponse] { onResponse(false); });
}

// Fixes both codes in advance and ignores the native text, so a caller learns which call failed
// but not why.
void OstrelGamesIdentityProviderImpl::CallStatus(const char* name, PluginCall call, GamesStatusCallback onResponse,
                                                 Code success, Code failure) {
    CallOnce(
        name, call, [onResponse, success](const std::string&) { onResponse(AccountGamesStatus(success)); },
        [onResponse, failure] { onResponse(AccountGamesStatus(failure)); });
}

void OstrelGamesIdentityProviderImpl::CallOnce(const char* name, PluginCall call,
                                               std::function<void(const std::string&)> onSuccess,
                                               std::function<void()> onFailure) {
    // Shared by both wrappers and the pending entry, so it lives as long as the last of them, even
    // when a native answer comes after the entry is gone.
    auto answered = std::make_shared<bool>(false);
    auto first = [answered](std::function<void(const std::string&)> answer) {
        return [answered, answer = std::move(answer)](const std::string& text) {
            if (*answered) {
                return;
            }
            *answered = true;
            // The flag is already set at this point, so a second answer raised from inside this
            // one is dropped.
            answer(text);
        };
    };
    double timeout =
        engine::Settings::GetDouble("account.native_call_timeout_seconds", kDefaultNativeCallTimeoutSeconds);
    // Listed before the native call, so the entry exists even if the plugin answers at once; the
    // next Update then removes it. With a time-out of 10, a call made at 12.0 expires at the first
    // Update at or after 22.0. The failure callback is copied, as the wrapper below needs it too.
    _pending.push_back(PendingCall{name, engine::Time::RealtimeSinceStartup() + timeout, answered, onFailure});
    (_ostrelGamesIdentityProviderPlugin.get()->*call)(first(std::move(onSuccess)),
                                                      first([onFailure](const std::string&) { onFailure(); }));
}

void OstrelGamesIdentityProviderImpl::Update() {
    double now = engine::Time::RealtimeSinceStartup();
    std::vector<PendingCall> expired;
    std::erase_if(_pending, [&](PendingCall& call) {
        // Checked before the deadline, so an answer that came late but ahead of this Update still
        // counts.
        if (*call.answered) {
            return true;
        }
        if (now < call.deadline) {
            return false;
        }
        // Only collected here and failed after the sweep: a failure callback may start a new call,
        // which would add to the list while it is being erased from.
        expired.push_back(std::move(call));
        return true;
    });
    for (PendingCall& call : expired) {
        *call.answered = true;
        engine::Log::Warning("The native call " + call.name + " did not answer in time; taken as a failure", kTag);
        // Runs the unwrapped callback, as the wrapped one would see the flag set just above and do
        // nothing. That same flag drops a native answer that comes later.
        call.fail();
    }
}

void OstrelGamesIdentityProviderImpl::RegisterType() {
    engine::TypeBuilder<OstrelGamesIdentityProviderImpl>("OstrelGamesIdentityProviderImpl");
}

}  // namespace account
