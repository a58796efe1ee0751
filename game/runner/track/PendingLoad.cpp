/*
 * Waits for an addressable operation, reports how it ended and releases it on destruction unless
 * Keep was called.
 */
#include "game/runner/track/PendingLoad.h"

#include <exception>

#include "engine/assets/Addressables.h"

namespace game {

PendingLoad::~PendingLoad() {
    if (!_kept && _handle.IsValid()) {
        engine::Addressables::Release(_handle);
    }
}

engine::AddressableHandle PendingLoad::Keep() {
    // From here on the destructor leaves the handle alone, so releasing it falls to the caller.
    _kept = true;
    return _handle;
}

std::string PendingLoad::FailureText() const {
    std::exception_ptr error = _handle.IsValid() ? _handle.Error() : nullptr;
    if (error == nullptr) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return std::string(" (") + failure.what() + ")";
    } catch (...) {
        return " (an unknown error)";
    }
}

// Static, with the handle taken by value: the coroutine holds its own copy and does not reach back
// into the PendingLoad while it is suspended.
engine::Task<bool> PendingLoad::Succeeded(engine::AddressableHandle handle) {
    try {
        co_await handle.Completion();
    } catch (const std::exception&) {
        co_return false;
    }
    co_return true;
}

}  // namespace game
