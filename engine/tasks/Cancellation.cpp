/*
 * Cancels work through one state that a source and its tokens own together and registrations reach
 * only weakly, so a registration can outlive it. Registering stores a callback under an id, and
 * the registration later erases that id. Cancelling sets a flag and drains the stored callbacks on
 * the caller's stack. Nothing here locks, so calls must not come from several threads at once.
 */
#include "engine/tasks/Cancellation.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

class CancellationState {
public:
    bool Requested() const { return _requested; }

    std::uint64_t Add(std::function<void()> callback) {
        // Incremented before use, so the first id is 1 and 0 stays free to mean no registration.
        // Ids only grow, which makes the map's key order the order of registration.
        std::uint64_t id = ++_lastId;
        _callbacks.emplace(id, std::move(callback));
        return id;
    }

    // Erasing an id that is already gone does nothing; registrations rely on this after Cancel()
    // or Clear() has emptied the map.
    void Remove(std::uint64_t id) { _callbacks.erase(id); }

    void Clear() { _callbacks.clear(); }

    void Cancel() {
        if (_requested) {
            return;
        }
        // Set before the drain: a nested Cancel() then returns at the check above, and Register()
        // no longer adds entries to the map being emptied.
        _requested = true;
        // One at a time, each taken out before it runs: a callback may resume a task that
        // drops other registrations (or registers new ones, which run at once).
        while (!_callbacks.empty()) {
            auto first = _callbacks.begin();
            std::function<void()> callback = std::move(first->second);
            _callbacks.erase(first);
            Run(callback);
        }
    }

    // Needs a non-empty callback. Whatever it throws is logged here, so it reaches neither the
    // drain loop nor the caller of Register().
    static void Run(const std::function<void()>& callback) {
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception(), "Cancellation callback failed");
        }
    }

private:
    std::map<std::uint64_t, std::function<void()>> _callbacks;
    std::uint64_t _lastId = 0;
    bool _requested = false;
};

}  // namespace detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
    : _state(std::move(state)), _id(id) {}

// The source of the move is left with an empty pointer and id 0, so its destructor unregisters
// nothing.
CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Drops the callback held so far; once its id is overwritten, nobody could erase it.
        Reset();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Reset(); }

void CancellationRegistration::Reset() {
    // The lock fails once the source and its tokens are gone, and the callbacks went with the
    // state.
    if (auto state = _state.lock()) {
        state->Remove(_id);
    }
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->Requested(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) {
        return {};
    }
    if (_state->Requested()) {
        // Runs before the caller has received any registration, so the callback can't count on one
        // being assigned.
        detail::CancellationState::Run(callback);
        return {};
    }
    return CancellationRegistration(_state, _state->Add(std::move(callback)));
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() { Dispose(); }

void CancellationTokenSource::Cancel() {
    if (_disposed) {
        throw std::logic_error("Cancel() on a disposed CancellationTokenSource");
    }
    // The callbacks may destroy this source; the state lives on until they are done.
    std::shared_ptr<detail::CancellationState> state = _state;
    state->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const { return _state->Requested(); }

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(_state); }

void CancellationTokenSource::Dispose() {
    _disposed = true;
    // Tokens may keep the state alive, so the callbacks are dropped explicitly. Called from a
    // running callback, this also ends the drain in Cancel().
    _state->Clear();
}

}  // namespace engine
