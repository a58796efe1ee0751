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
        _entries->push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Returns whether the id was present.
    bool Remove(EventId id) {
        auto& list = *_entries;
        auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (it == list.end()) {
            return false;
        }
        it->handler->operator=(nullptr);  // a raise in progress skips it from now on
        list.erase(it);
        return true;
    }

    void Clear() {
        for (auto& entry : *_entries) {
            *entry.handler = nullptr;
        }
        _entries->clear();
    }

    bool Empty() const { return _entries->empty(); }
    std::size_t Count() const { return _entries->size(); }

    void Invoke(Args... args) const {
        if (_entries->empty()) {
            return;
        }
        // A snapshot: handlers added during the raise wait for the next one; the shared handler
        // cells let a removal during the raise silence the removed handler at once.
        std::vector<Entry> snapshot = *_entries;
        for (auto& entry : snapshot) {
            if (*entry.handler) {
                (*entry.handler)(args...);
            }
        }
    }

private:
    struct Entry {
        EventId id = 0;
        std::shared_ptr<Handler> handler;
    };
    std::shared_ptr<std::vector<Entry>> _entries = std::make_shared<std::vector<Entry>>();
    EventId _lastId = 0;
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
