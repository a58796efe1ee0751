/*
 * Holds the events shared by the ad formats, with one call to attach a listener to the whole set
 * and one to detach it. Derived classes add events and reuse Bind.
 */
#pragma once
// One event per lifecycle step of an ad format.

#include <memory>

#include "ads/contracts/IOQBasicAdLifecycleListener.h"
#include "ads/data/RawAdData.h"
#include "ads/events/MainThreadEventHandler.h"

namespace ads {

using AdEvent = MainThreadEventHandler<RawAdDataPtr>;

class OQBaseAdEvents {
public:
    virtual ~OQBaseAdEvents() = default;

    AdEvent AdLoadingAvailable;
    AdEvent AdRequest;
    AdEvent AdLoading;
    AdEvent AdLoaded;
    AdEvent AdFailedToLoad;
    AdEvent AdShow;
    AdEvent AdFailedToShow;
    AdEvent AdWillAppear;
    AdEvent AdClicked;
    AdEvent AdImpression;
    AdEvent AdClosed;

    // An absent listener changes nothing.
    void Subscribe(const std::shared_ptr<IOQBasicAdLifecycleListener>& listener);
    void Unsubscribe(const std::shared_ptr<IOQBasicAdLifecycleListener>& listener);

protected:
    using L = IOQBasicAdLifecycleListener;
    // O and M are deduced separately, so a method pointer inherited from a base interface still
    // binds to a listener of a derived interface type.
    template <class O, class M>
    static AdEvent::Listener Bind(const std::shared_ptr<O>& listener, M method) {
        return AdEvent::Listener::Bind(listener, method);
    }
};

}  // namespace ads
