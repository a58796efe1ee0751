#pragma once
// PendingLoad: an addressable load or instantiation that a track routine waits for. A routine
// stopped while it waits (the run ended, the track was torn down) lets go of the request on
// its way out, so nothing turns up later in a world that no longer wants it: a load that is
// not kept is released with its holder, its instance destroyed if one was built. Whoever
// keeps what it produced says so with Keep.

#include <string>
#include <utility>

#include "engine/assets/AddressableHandle.h"
#include "engine/tasks/Task.h"

namespace game {

class PendingLoad {
public:
    explicit PendingLoad(engine::AddressableHandle handle) : _handle(std::move(handle)) {}
    ~PendingLoad();
    PendingLoad(const PendingLoad&) = delete;
    PendingLoad& operator=(const PendingLoad&) = delete;

    const engine::AddressableHandle& Handle() const { return _handle; }
    // Resumes once the operation has ended: whether it succeeded.
    engine::Task<bool> Wait() const { return Succeeded(_handle); }
    // Why the operation failed, " (reason)"; empty when it did not.
    std::string FailureText() const;
    // What the load produced stays with the caller from here on.
    engine::AddressableHandle Keep();

private:
    static engine::Task<bool> Succeeded(engine::AddressableHandle handle);

    engine::AddressableHandle _handle;
    bool _kept = false;
};

}  // namespace game
