#pragma once
// Cooperative cancellation: a source that cancels, the cheap tokens it hands out, and the
// registrations that let a wait hear of it. Main thread only, like the tasks that use it.
// Callbacks run synchronously inside Cancel(), in the order they were registered.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// What an await throws when its token was cancelled; a root that ends with it ends silently.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
class CancellationState;
}

// Unregisters its callback when destroyed or reset, so a callback never outlives what it uses.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id);
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void Reset();

private:
    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

class CancellationToken {
public:
    // The default token belongs to no source and is never cancelled.
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;
    // On a token that is already cancelled the callback runs at once; on the default token it
    // never runs and the registration is empty.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Disposes, without cancelling: waits on its tokens simply never hear from it again.
    ~CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // Runs every registered callback once; a callback that throws is logged and the rest still
    // run. Cancelling twice is harmless. Throws std::logic_error once disposed.
    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const;
    // Drops the registered callbacks; the tokens keep reporting the state they had.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> _state;
    bool _disposed = false;
};

}  // namespace engine
