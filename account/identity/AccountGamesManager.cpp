/*
 * Passes each account call on to the identity provider component set in the scene. The provider is
 * checked once at start, so a wrong scene set-up fails early, and looked up again at every call.
 * Callbacks are wrapped on the way, so the provider gets one it can call even when the caller gave
 * none.
 */
#include "account/identity/AccountGamesManager.h"

#include <stdexcept>

#include "engine/types/TypeRegistry.h"

namespace account {
namespace {

constexpr const char* kMissingProvider = "AccountManager requires an IGamesIdentityProvider implementation.";

// One template serves status, token and bool callbacks, because the returned lambda takes its
// answer as const auto&. Calling an empty std::function would throw, hence the test inside.
template <class Callback>
Callback Relay(Callback onResponse) {
    return [onResponse = std::move(onResponse)](const auto& answer) {
        if (onResponse) {
            onResponse(answer);
        }
    };
}

}  // namespace

void AccountGamesManager::Awake() {
    ZTMonoSingleton::Awake();
    // The base decides first whether this is a second instance. A duplicate leaves here, so its
    // provider is not checked and cannot throw.
    if (IsDuplicate()) {
        return;
    }
    _hasGamesSdk = dynamic_cast<IGamesIdentityProvider*>(_gamesSdkProvider.Get()) != nullptr;
    if (!_hasGamesSdk) {
        throw std::logic_error(kMissingProvider);
    }
}

IGamesIdentityProvider& AccountGamesManager::Sdk() const {
    // The cast goes from component to interface, so the provider must derive from both. A null
    // pointer and a component of another type both give null here, and the caller gets the
    // exception instead of an answer through its callback.
    auto* sdk = dynamic_cast<IGamesIdentityProvider*>(_gamesSdkProvider.Get());
    if (sdk == nullptr) {
        throw std::logic_error(kMissingProvider);
    }
    return *sdk;
}

void AccountGamesManager::Initialize(GamesStatusCallback onResponse) {
    Sdk().Init(Relay(std::move(onResponse)));
}
void AccountGamesManager::SignIn(GamesStatusCallback onResponse) {
    Sdk().SignIn(Relay(std::move(onResponse)));
}
void AccountGamesManager::SilentSignIn(GamesStatusCallback onResponse) {
    Sdk().SilentSignIn(Relay(std::move(onResponse)));
}
void AccountGamesManager::SignOut(GamesStatusCallback onResponse) {
    Sdk().SignOut(Relay(std::move(onResponse)));
}
void AccountGamesManager::LinkCredentials(GamesStatusCallback onResponse) {
    Sdk().LinkCredentials(Relay(std::move(onResponse)));
}
void AccountGamesManager::GetAuthSession(GamesTokenCallback onResponse) {
    Sdk().GetAuthSession(Relay(std::move(onResponse)));
}
void AccountGamesManager::SetAuthSession(const std::string& authToken) {
    Sdk().SetAuthSession(authToken);
}
void AccountGamesManager::HasGamesApp(GamesBoolCallback onResponse) {
    Sdk().HasGamesApp(Relay(std::move(onResponse)));
}

void AccountGamesManager::RegisterType() {
    engine::TypeBuilder<AccountGamesManager>("AccountGamesManager")
        .Field("_gamesSdkProvider", &AccountGamesManager::_gamesSdkProvider);
}

}  // namespace account
