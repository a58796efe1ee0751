#pragma once
// AAddressableRequest<T>: the typed base of the requests. Run() starts the subclass's work as
// a task of its own and records how it ended; Abort() has the subclass let go of its handle.
// A request keeps itself alive while its work runs, so it must be made with make_shared.

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "foundation/addressables/requests/IErasedRequest.h"

namespace foundation {

template <class T>
class AAddressableRequest : public IErasedRequest, public std::enable_shared_from_this<AAddressableRequest<T>> {
public:
    using ResultType = T;

    engine::CancellationToken CancellationToken() const final { return _cancellationToken; }
    std::optional<RequestStatus> Status() const final { return _status; }
    std::shared_ptr<void> Result() const final { return _result; }
    std::exception_ptr Exception() const final { return _exception; }

    void Run() final {
        _status = RequestStatus::Pending;
        Fire(this->shared_from_this()).Forget();
    }

    // The work is not stopped: when it ends, its outcome is still recorded.
    void Abort() final {
        TypedAbort();
        _status = RequestStatus::Canceled;
    }

    bool Claim() final { return !std::exchange(_claimed, true); }

    // The result after success (possibly handed on, and so moved from); null before.
    T* TypedResult() const { return static_cast<T*>(_result.get()); }

protected:
    explicit AAddressableRequest(engine::CancellationToken cancellationToken)
        : _cancellationToken(std::move(cancellationToken)) {}

    virtual engine::Task<T> TypedRun() = 0;
    virtual void TypedAbort() = 0;

private:
    engine::Task<void> Fire(std::shared_ptr<AAddressableRequest> self) {
        try {
            T value = co_await self->TypedRun();
            self->_result = std::make_shared<T>(std::move(value));
            self->_status = RequestStatus::Succeeded;
        } catch (const engine::OperationCanceledException&) {
            self->_exception = std::current_exception();
            self->_status = RequestStatus::Canceled;
        } catch (...) {
            self->_exception = std::current_exception();
            self->_status = RequestStatus::Faulted;
        }
    }

    engine::CancellationToken _cancellationToken;
    std::optional<RequestStatus> _status;
    std::shared_ptr<void> _result;
    std::exception_ptr _exception;
    bool _claimed = false;
};

}  // namespace foundation
