#pragma once
// A request as a load queue sees it, whatever its result type: it can start it, abort it and
// read its outcome.

#include <exception>
#include <memory>
#include <optional>

#include "engine/tasks/Cancellation.h"
#include "foundation/addressables/requests/RequestStatus.h"

namespace foundation {

class IErasedRequest {
public:
    virtual ~IErasedRequest() = default;

    virtual engine::CancellationToken CancellationToken() const = 0;
    // Empty until the request is first run or aborted.
    virtual std::optional<RequestStatus> Status() const = 0;
    // The result, of the request's own type, once the work succeeded.
    virtual std::shared_ptr<void> Result() const = 0;
    virtual std::exception_ptr Exception() const = 0;
    // Starts the work and returns at once (when the work waits) or finished.
    virtual void Run() = 0;
    // Lets go of what the work holds and marks the request cancelled.
    virtual void Abort() = 0;
    // Taken by a queue; a request goes to one queue, once. False when already taken.
    virtual bool Claim() = 0;
};

}  // namespace foundation
