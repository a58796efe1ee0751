/*
 * Turns the manager's callback calls into tasks that can be awaited. An operation creates a
 * completion source, passes the manager a callback that completes it, and awaits its task. Both
 * sign-ins ask for the games app first; the other operations go straight to the manager.
 */
#include "account/OstrelGames.h"

#include <stdexcept>

#include "engine/tasks/TaskCompletionSource.h"

namespace account {
namespace {

using Code = AccountGamesData::AccountGamesStatusEnum;
using ManagerCall = void (AccountGamesManager::*)(GamesStatusCallback);

// The callback holds its own copy of the source, as it may run after this function has suspended;
// it is mutable because TrySetResult acts on that copy. The Try form lets a repeated answer pass
// without effect.
engine::Task<AccountGamesStatus> AwaitStatus(AccountGamesManager* manager, ManagerCall call) {
    engine::TaskCompletionSource<AccountGamesStatus> answer;
    (manager->*call)([answer](const AccountGamesStatus& status) mutable { answer.TrySetResult(status); });
    co_return co_await answer.GetTask();
}

engine::Task<AccountGamesStatus> SignInIfThere(bool hasGamesApp, AccountGamesManager* manager, ManagerCall call,
                                               Code missing) {
    if (!hasGamesApp) {
        co_return AccountGamesStatus(missing);
    }
    co_return co_await AwaitStatus(manager, call);
}

}  // namespace

OstrelGames::OstrelGames() : _accountGamesManager(AccountGamesManager::Instance()) {
    // The null callback means that nobody waits for the outcome.
    Manager().Initialize(nullptr);
}

AccountGamesManager& OstrelGames::Manager() const {
    AccountGamesManager* manager = _accountGamesManager.Get();
    // Checked on each use, because the reference can become empty after construction.
    if (manager == nullptr) {
        throw std::logic_error("No AccountGamesManager in the loaded scenes");
    }
    return *manager;
}

engine::Task<bool> OstrelGames::HasGamesApp() {
    engine::TaskCompletionSource<bool> answer;
    Manager().HasGamesApp([answer](bool has) mutable { answer.TrySetResult(has); });
    co_return co_await answer.GetTask();
}

engine::Task<AccountGamesStatus> OstrelGames::SignIn() {
    bool has = co_await HasGamesApp();
    // The manager is fetched again after the await, so one that went away meanwhile is noticed.
    co_return co_await SignInIfThere(has, &Manager(), &AccountGamesManager::SignIn, Code::ErrorToSignIn);
}

engine::Task<AccountGamesStatus> OstrelGames::SilentSignIn() {
    bool has = co_await HasGamesApp();
    co_return co_await SignInIfThere(has, &Manager(), &AccountGamesManager::SilentSignIn, Code::ErrorToSilentSignIn);
}

// Not a coroutine itself: a missing manager throws from the call, not through the task.
engine::Task<AccountGamesStatus> OstrelGames::LinkCredentials() {
    return AwaitStatus(&Manager(), &AccountGamesManager::LinkCredentials);
}

engine::Task<AccountGamesStatus> OstrelGames::SignOut() {
    return AwaitStatus(&Manager(), &AccountGamesManager::SignOut);
}

engine::Task<std::optional<std::string>> OstrelGames::GetAuthSession() {
    engine::TaskCompletionSource<std::optional<std::string>> answer;
    Manager().GetAuthSession([answer](const std::optional<std::string>& token) mutable { answer.TrySetResult(token); });
    co_return co_await answer.GetTask();
}

void OstrelGames::SetAuthSession(const std::string& authToken) {
    Manager().SetAuthSession(authToken);
}

}  // namespace account
