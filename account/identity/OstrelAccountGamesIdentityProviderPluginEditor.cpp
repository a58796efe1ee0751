/*
 * Holds the editor's token store and the factory that picks the native side for the running
 * platform. The editor plugin answers before its call returns, so callers must be ready for an
 * answer inside the call.
 */
#include "account/identity/OstrelAccountGamesIdentityProviderPluginEditor.h"

#include "account/identity/OstrelAccountGamesIdentityProviderPluginAndroid.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"

namespace account {

std::string OstrelAccountGamesIdentityProviderPluginEditor::EditorAuthToken() {
    // A token never set and a cleared one both read as the empty text.
    return engine::Preferences::GetString(AuthToken, "");
}

void OstrelAccountGamesIdentityProviderPluginEditor::SetEditorAuthToken(const std::string& authToken) {
    engine::Preferences::SetString(AuthToken, authToken);
    engine::Preferences::Save();
}

void OstrelAccountGamesIdentityProviderPluginEditor::Init(Callback, Callback onFailure) {
    engine::Log::Info("Initialized", "OstrelAccountGamesIdentityProviderPluginEditor");
    onFailure("");
}

std::unique_ptr<IOstrelAccountGamesIdentityProviderPlugin> OstrelAccountGamesIdentityProviderPluginFactory::Create() {
    // Asked before the platform, so the setting wins on iOS as well.
    if (engine::Settings::GetBool("account.editor_identity_provider", false)) {
        return std::make_unique<OstrelAccountGamesIdentityProviderPluginEditor>();
    }
    // These calls stay unanswered, so the provider's time-out is what ends them as failures.
    if (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer) {
        return std::make_unique<OstrelAccountGamesIdentityProviderPluginiOS>();
    }
    // The desktop reaches the native SDK's stand-in through the bridge, as the phone does.
    return std::make_unique<OstrelAccountGamesIdentityProviderPluginAndroid>();
}

}  // namespace account
