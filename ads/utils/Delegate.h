#pragma once
// A multicast event with delegate semantics: subscribing appends (an equal callback twice is
// called twice), unsubscribing removes the last entry equal to the callback and nothing when
// there is none. Callbacks whose owner is gone are skipped and dropped. Safe from any thread:
// raising calls a snapshot of the list, outside the lock.

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "ads/utils/IAdEvent.h"

namespace ads {

template <class... Args>
class Delegate : public IAdEvent<Args...> {
public:
    void Subscribe(Callback<Args...> callback) override {
        if (!callback) {
            return;
        }
        std::lock_guard lock(_mutex);
        Prune();
        _entries.push_back(std::move(callback));
    }

    void Unsubscribe(const Callback<Args...>& callback) override {
        std::lock_guard lock(_mutex);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->Key() == callback.Key()) {
                _entries.erase(std::next(it).base());
                break;
            }
        }
        Prune();
    }

    void Invoke(Args... args) const {
        std::vector<Callback<Args...>> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _entries;
        }
        for (const Callback<Args...>& callback : snapshot) {
            callback.Invoke(args...);
        }
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                      [](const Callback<Args...>& c) { return c.IsAlive(); }));
    }

private:
    void Prune() {
        std::erase_if(_entries, [](const Callback<Args...>& c) { return !c.IsAlive(); });
    }

    mutable std::mutex _mutex;
    std::vector<Callback<Args...>> _entries;
};

}  // namespace ads
