#pragma once
// The subscribe and unsubscribe pair of an event: what a provider offers for each of its
// events, whoever raises them behind it.

#include "ads/utils/Callback.h"

namespace ads {

template <class... Args>
class IAdEvent {
public:
    virtual ~IAdEvent() = default;
    virtual void Subscribe(Callback<Args...> callback) = 0;
    // Unsubscribing a callback that is not subscribed does nothing.
    virtual void Unsubscribe(const Callback<Args...>& callback) = 0;
};

}  // namespace ads
