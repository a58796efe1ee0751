/*
 * An accepted request sits in two places at once, the list for its stage (_pending, then _ongoing)
 * and its petitioner's set, while _completions maps it to the source its awaiter waits on. A pump
 * collects the running requests that ended or whose token is cancelled, settles them, then fills
 * the free slots from the front of _pending. Remove takes requests out of either list instead.
 * Both paths finish their bookkeeping before resuming awaiters, since a resumed awaiter may call
 * back into the queue.
 */
#include "foundation/addressables/AddressableLoadQueue.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace foundation {
namespace {

const char* kReuseMessage = "Attempted to reuse a request owned by another queue";

}  // namespace

AddressableLoadQueue::AddressableLoadQueue(std::shared_ptr<ILoadLimitRule> limitRule) {
    if (limitRule == nullptr) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'limitRule')");
    }
    _limitRule = std::move(limitRule);
}

AddressableLoadQueue::Completion AddressableLoadQueue::Accept(const void* petitioner, Request request) {
    if (request == nullptr) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'request')");
    }
    // A request already pending or running here would be started twice and one of its two
    // awaiters never resumed; one taken by another queue is that queue's to settle.
    if (request->Status() || _completions.contains(request.get()) || !request->Claim()) {
        // Thrown before any container changes, so a refusal leaves the queue as it was. Claim is
        // asked last, so a request refused by the first two tests is not claimed on the way.
        throw std::logic_error(kReuseMessage);
    }
    _requestsByPetitioner[petitioner].push_back(request);
    _pending.push_back(request);
    Completion completion;
    _completions[request.get()] = completion;
    return completion;
}

// Finds and erases in one step, so a second call for the same request yields nothing and the queue
// settles each awaiter at most once.
std::optional<AddressableLoadQueue::Completion> AddressableLoadQueue::TakeCompletion(const IErasedRequest& request) {
    auto it = _completions.find(&request);
    if (it == _completions.end()) {
        return std::nullopt;
    }
    Completion completion = it->second;
    _completions.erase(it);
    return completion;
}

// A settled request leaves its petitioner's set, so a later Remove cannot release its load a
// second time after the awaiter took it over.
void AddressableLoadQueue::LeavePetitioner(const IErasedRequest& request) {
    for (auto& [petitioner, requests] : _requestsByPetitioner) {
        std::erase_if(requests, [&request](const Request& r) { return r.get() == &request; });
    }
}

void AddressableLoadQueue::Remove(const void* petitioner) {
    auto it = _requestsByPetitioner.find(petitioner);
    if (it == _requestsByPetitioner.end()) {
        return;
    }
    // Taken out of the map first, so a repeated Remove finds nothing and cannot abort these
    // requests again.
    std::vector<Request> requests = std::move(it->second);
    _requestsByPetitioner.erase(it);
    auto inSet = [&requests](const Request& r) { return std::find(requests.begin(), requests.end(), r) != requests.end(); };
    std::erase_if(_ongoing, inSet);
    std::erase_if(_pending, inSet);
    std::vector<Completion> dropped;
    for (const Request& request : requests) {
        request->Abort();
        if (std::optional<Completion> completion = TakeCompletion(*request)) {
            dropped.push_back(*completion);
        }
    }
    // Resumed once the bookkeeping is done: an awaiter may enqueue again at once.
    for (Completion& completion : dropped) {
        completion.TrySetCanceled();
    }
}

bool AddressableLoadQueue::Update() {
    // Read anew at each pump. The budget goes below zero when the limit drops under the number
    // still running: a limit of 1 with two running gives -1, and StartPending then starts nothing.
    int budget = _limitRule->MaxConcurrentOperations();
    std::vector<Settlement> settled;
    // Backwards, so that removals leave the indices still to visit alone.
    for (std::size_t i = _ongoing.size(); i-- > 0;) {
        Request request = _ongoing[i];
        Outcome outcome = Outcome::TokenCancelled;
        // The token outranks the status: a request that succeeded but whose token is cancelled is
        // aborted, and its value is not delivered.
        if (!request->CancellationToken().IsCancellationRequested()) {
            std::optional<RequestStatus> status = request->Status();
            if (!status || static_cast<int>(*status) < 0 || static_cast<int>(*status) > 3) {
                // The requests gathered so far have already left _ongoing, so they are settled
                // before the throw; otherwise no later pump would resume their awaiters.
                Settle(settled);
                throw std::out_of_range("A running request has no valid status");
            }
            if (*status == RequestStatus::Pending) {
                --budget;
                continue;
            }
            outcome = *status == RequestStatus::Succeeded ? Outcome::Succeeded
                      : *status == RequestStatus::Faulted ? Outcome::Faulted
                                                          : Outcome::Canceled;
        }
        _ongoing.erase(_ongoing.begin() + static_cast<std::ptrdiff_t>(i));
        settled.push_back(Settlement{std::move(request), outcome});
    }
    Settle(settled);
    StartPending(budget);
    return !_pending.empty() || !_ongoing.empty();
}

void AddressableLoadQueue::Settle(std::vector<Settlement>& settled) {
    // Two passes: every ended request is detached from its petitioner and its completion before
    // the first awaiter resumes, so an awaiter that calls Remove cannot abort another request of
    // the same batch.
    std::vector<std::pair<Settlement, Completion>> due;
    for (Settlement& settlement : settled) {
        LeavePetitioner(*settlement.request);
        if (std::optional<Completion> completion = TakeCompletion(*settlement.request)) {
            due.emplace_back(std::move(settlement), *completion);
        }
    }
    settled.clear();
    for (auto& [settlement, completion] : due) {
        switch (settlement.outcome) {
            case Outcome::TokenCancelled:
                // Nobody will take what the work produces: let go of it now or when it ends.
                settlement.request->Abort();
                completion.TrySetCanceled();
                break;
            case Outcome::Succeeded: completion.TrySetResult(settlement.request->Result()); break;
            case Outcome::Faulted: {
                std::exception_ptr error = settlement.request->Exception();
                // Rethrowing a null exception_ptr is undefined, so a fault that carries no error
                // gets a substitute.
                completion.TrySetException(error ? error : std::make_exception_ptr(std::logic_error("The request failed")));
                break;
            }
            case Outcome::Canceled: completion.TrySetCanceled(); break;
        }
    }
}

void AddressableLoadQueue::StartPending(int budget) {
    for (int started = 0; started < budget && !_pending.empty(); ++started) {
        Request request = _pending.front();
        _pending.erase(_pending.begin());
        // Work that ends inside Run still uses up a slot of this pump, because its status is first
        // read at the next one.
        request->Run();
        _ongoing.push_back(std::move(request));
    }
}

}  // namespace foundation
