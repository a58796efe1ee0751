#pragma once
// An ad lifecycle event whose listeners always run on the main thread: raising it posts one
// call per subscribed listener to the ads dispatcher, which runs them in its next Update, in
// the order posted. Nothing runs a listener directly.
//
// Delegate semantics: subscribing an equal callback (same method of the same owner) twice
// appends two deliveries while the map keeps only the newest; one unsubscribe removes only
// that newest delivery, and the older one stays in the chain. A delivery holds its listener
// weakly: once the listener's owner is gone, nothing is posted for it and a call already
// posted does nothing.
//
// Invoke may run on any thread (the impression thread); the chain is replaced as a whole
// under a lock, so Invoke reads a consistent snapshot.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "ads/utils/AdsMainThreadHelper.h"
#include "ads/utils/Callback.h"

namespace ads {

template <class T>
class MainThreadEventHandler {
public:
    using Listener = Callback<const void*, T>;

    void Subscribe(Listener callback) {
        if (!callback) {
            return;
        }
        std::lock_guard lock(_mutex);
        std::uint64_t id = ++_lastId;
        auto chain = std::make_shared<std::vector<Delivery>>(*_eventHandler);
        chain->push_back(Delivery{id, callback});
        _eventHandler = std::move(chain);
        _mapBaseToMainThread.insert_or_assign(callback.Key(), id);
    }

    void Unsubscribe(const Listener& callback) {
        std::lock_guard lock(_mutex);
        auto it = _mapBaseToMainThread.find(callback.Key());
        if (it == _mapBaseToMainThread.end()) {
            return;
        }
        auto chain = std::make_shared<std::vector<Delivery>>(*_eventHandler);
        std::uint64_t id = it->second;
        std::erase_if(*chain, [id](const Delivery& d) { return d.id == id; });
        _eventHandler = std::move(chain);
        _mapBaseToMainThread.erase(it);
    }

    void Invoke(const void* sender, T data) const {
        std::shared_ptr<const std::vector<Delivery>> chain;
        {
            std::lock_guard lock(_mutex);
            chain = _eventHandler;
        }
        for (const Delivery& delivery : *chain) {
            if (!delivery.listener.IsAlive()) {
                continue;
            }
            Listener listener = delivery.listener;
            AdsMainThreadHelper::FireInMainThread([listener, sender, data] { listener.Invoke(sender, data); });
        }
    }

    // Empties the chain and leaves the map as it is.
    void Clear() {
        std::lock_guard lock(_mutex);
        _eventHandler = std::make_shared<const std::vector<Delivery>>();
    }

    std::size_t DeliveryCount() const {
        std::lock_guard lock(_mutex);
        return _eventHandler->size();
    }

    MainThreadEventHandler& operator+=(Listener callback) {
        Subscribe(std::move(callback));
        return *this;
    }
    MainThreadEventHandler& operator-=(const Listener& callback) {
        Unsubscribe(callback);
        return *this;
    }

private:
    struct Delivery {
        std::uint64_t id = 0;
        Listener listener;
    };

    mutable std::mutex _mutex;
    std::shared_ptr<const std::vector<Delivery>> _eventHandler = std::make_shared<const std::vector<Delivery>>();
    std::map<CallbackKey, std::uint64_t> _mapBaseToMainThread;
    std::uint64_t _lastId = 0;
};

}  // namespace ads
