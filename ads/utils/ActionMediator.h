#pragma once
// Adapts an ad network's raw event to a converted one. Each subscriber gets a raw callback
// that converts and passes on; the raw callback is attached to the network's event by the
// concrete mediator. Subscribing a subscriber again attaches a second raw callback and
// remembers only the newest, so one unsubscribe detaches only that one (the subscriber keeps
// receiving once), as with delegates. Raw callbacks live only as long as their subscriber's
// owner, so nothing dangles after it is gone.

#include <functional>
#include <map>
#include <utility>

#include "ads/utils/Callback.h"
#include "ads/utils/IAdEvent.h"

namespace ads {

template <class TConverted, class... TRaw>
class ActionMediator : public IAdEvent<TConverted> {
public:
    using RawCallback = Callback<TRaw...>;

    explicit ActionMediator(std::function<TConverted(TRaw...)> converter) : _converter(std::move(converter)) {}

    void Subscribe(Callback<TConverted> subscriber) override {
        if (!subscriber) {
            return;
        }
        std::function<TConverted(TRaw...)> converter = _converter;
        RawCallback raw = RawCallback::Tied(subscriber.Key().owner, [subscriber, converter](TRaw... raw) {
            subscriber.Invoke(converter(raw...));
        });
        _actionHolder.insert_or_assign(subscriber.Key(), raw);
        AddToEvent(raw);
    }

    void Unsubscribe(const Callback<TConverted>& subscriber) override {
        auto it = _actionHolder.find(subscriber.Key());
        if (it == _actionHolder.end()) {
            return;
        }
        RemoveFromEvent(it->second);
        _actionHolder.erase(it);
    }

protected:
    virtual void AddToEvent(const RawCallback& rawCallback) = 0;
    virtual void RemoveFromEvent(const RawCallback& rawCallback) = 0;

private:
    std::map<CallbackKey, RawCallback> _actionHolder;
    std::function<TConverted(TRaw...)> _converter;
};

}  // namespace ads
