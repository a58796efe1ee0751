/*
 * Forwards session questions and the anonymous login to one process-wide set of hooks, falling
 * back to a fixed answer where a hook is unset.
 */
#include "billing/game/AccountSeam.h"

namespace game {
namespace {

AccountSeam::Hooks& Current() {
    static AccountSeam::Hooks hooks;
    return hooks;
}

// Gives callers a task they can await when no login hook is set.
engine::Task<void> NoLogin() {
    co_return;
}

}  // namespace

void AccountSeam::Set(Hooks hooks) {
    Current() = std::move(hooks);
}
void AccountSeam::Reset() {
    Current() = Hooks{};
}

bool AccountSeam::IsReady() {
    return Current().isReady && Current().isReady();
}

std::optional<AccountSession> AccountSeam::Session() {
    return Current().session ? Current().session() : std::nullopt;
}

engine::Task<void> AccountSeam::AnonymousLogin() {
    return Current().anonymousLogin ? Current().anonymousLogin() : NoLogin();
}

}  // namespace game
