#pragma once
// AddressableLoadQueue: throttles addressable work. A caller (the petitioner, only ever a key)
// enqueues a request and awaits its outcome; the queue starts waiting requests in arrival
// order, only when pumped and never more at once than its rule allows, and hands each
// finished request's value, error or cancellation to its awaiter at a later pump.
//
// A request belongs to one queue, once: enqueuing it again, or after another queue took it,
// throws. A request whose token is cancelled after it started is settled as cancelled at the
// next pump and aborted, so what it loads later is released instead of lost. Remove drops a
// petitioner's unsettled requests, aborting them and resuming their awaiters with a
// cancellation. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "foundation/addressables/requests/AAddressableRequest.h"
#include "foundation/addressables/requests/IErasedRequest.h"
#include "foundation/addressables/rules/ILoadLimitRule.h"

namespace foundation {

class AddressableLoadQueue {
public:
    // Throws std::invalid_argument naming "limitRule" when it is empty.
    explicit AddressableLoadQueue(std::shared_ptr<ILoadLimitRule> limitRule);
    AddressableLoadQueue(const AddressableLoadQueue&) = delete;
    AddressableLoadQueue& operator=(const AddressableLoadQueue&) = delete;

    // Queues the request; nothing starts before the next pump. Throws std::logic_error
    // "Attempted to reuse a request owned by another queue" for a request already taken.
    template <class T>
    engine::Task<T> Enqueue(const void* petitioner, std::shared_ptr<AAddressableRequest<T>> request) {
        Completion completion = Accept(petitioner, request);
        return Typed<T>(completion.GetTask());
    }

    void Remove(const void* petitioner);
    // One pump; true while anything is still pending or running.
    bool Update();

    std::size_t PendingCount() const { return _pending.size(); }
    std::size_t OngoingCount() const { return _ongoing.size(); }

private:
    using Request = std::shared_ptr<IErasedRequest>;
    using Completion = engine::TaskCompletionSource<std::shared_ptr<void>>;
    enum class Outcome { TokenCancelled, Succeeded, Faulted, Canceled };
    struct Settlement {
        Request request;
        Outcome outcome = Outcome::Succeeded;
    };

    Completion Accept(const void* petitioner, Request request);
    std::optional<Completion> TakeCompletion(const IErasedRequest& request);
    void LeavePetitioner(const IErasedRequest& request);
    void Settle(std::vector<Settlement>& settled);
    void StartPending(int budget);

    // The awaiter's side: the untyped result back to the request's own type.
    template <class T>
    engine::Task<T> Typed(engine::Task<std::shared_ptr<void>> untyped) {
        std::shared_ptr<void> result = co_await untyped;
        if (result == nullptr) {
            co_return T{};
        }
        co_return std::move(*std::static_pointer_cast<T>(result));
    }

    std::vector<Request> _pending;
    std::vector<Request> _ongoing;
    std::map<const void*, std::vector<Request>> _requestsByPetitioner;
    std::map<const IErasedRequest*, Completion> _completions;
    std::shared_ptr<ILoadLimitRule> _limitRule;
};

}  // namespace foundation
