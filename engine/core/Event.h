#pragma once
// A multicast callback list, the engine's form of an event with add and remove.
// Handlers run synchronously in the order they were added. A handler may add or remove
// handlers (itself included) while the event is raised: removals take effect at once,
// additions are first called on the next raise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added handler; 0 is never a valid id.
using EventId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // An event belongs to its owner: copying it would share or drop subscribers silently.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventId Add(Handler handler) {
        if (!handler) {
            return 0;
        }
        EventId id = ++_lastId;
        _entries.push_back(Entry{id, std::make_shared<Handler>(std::move(handler)), false});
        return id;
    }

    // Returns whether the id was present.
    bool Remove(EventId id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id && !e.removed; });
        if (it == _entries.end()) {
            return false;
        }
        if (_raising > 0) {
            // The handler may be running right now: silence it, drop it when the raise ends.
            it->removed = true;
            _compactPending = true;
        } else {
            _entries.erase(it);
        }
        return true;
    }

    void Clear() {
        if (_raising > 0) {
            for (auto& entry : _entries) {
                entry.removed = true;
            }
            _compactPending = true;
            return;
        }
        _entries.clear();
    }

    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; }));
    }

    void Invoke(Args... args) {
        if (_entries.empty()) {
            return;
        }
        // Only the handlers present when the raise began are called. A handler is held by its
        // own pointer while it runs, so additions that move the list cannot pull it away.
        ++_raising;
        std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].removed) {
                continue;
            }
            std::shared_ptr<Handler> handler = _entries[i].handler;
            (*handler)(args...);
        }
        if (--_raising == 0 && _compactPending) {
            _compactPending = false;
            std::erase_if(_entries, [](const Entry& e) { return e.removed; });
        }
    }

private:
    struct Entry {
        EventId id = 0;
        std::shared_ptr<Handler> handler;
        bool removed = false;
    };
    std::vector<Entry> _entries;
    EventId _lastId = 0;
    int _raising = 0;
    bool _compactPending = false;
};

// Removes its handler when it goes out of scope; for subscribers that die before the event.
template <class... Args>
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : _event(&event), _id(event.Add(std::move(handler))) {}
    ~EventSubscription() { Reset(); }
    EventSubscription(EventSubscription&& other) noexcept
        : _event(std::exchange(other._event, nullptr)), _id(std::exchange(other._id, 0)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::exchange(other._event, nullptr);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    void Reset() {
        if (_event != nullptr && _id != 0) {
            _event->Remove(_id);
        }
        _event = nullptr;
        _id = 0;
    }

private:
    Event<Args...>* _event = nullptr;
    EventId _id = 0;
};

}  // namespace engine
