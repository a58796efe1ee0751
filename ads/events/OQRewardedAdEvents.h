/*
 * Extends the shared ad events with the two that only rewarded listeners handle, so a rewarded
 * listener is attached to thirteen events in one call.
 */
#pragma once

#include <memory>

#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "ads/events/OQBaseAdEvents.h"

namespace ads {

class OQRewardedAdEvents : public OQBaseAdEvents {
public:
    AdEvent UserEarnedReward;
    AdEvent AdUseFallback;

    // Hides the base Subscribe rather than overriding it, as neither is virtual. A call through an
    // OQBaseAdEvents reference would attach the eleven shared events only.
    void Subscribe(const std::shared_ptr<IOQRewardedAdLifecycleListener>& listener) {
        if (listener == nullptr) {
            return;
        }
        OQBaseAdEvents::Subscribe(listener);
        UserEarnedReward.Subscribe(Bind(listener, &IOQRewardedAdLifecycleListener::OnUserEarnedRewardFromAd));
        AdUseFallback.Subscribe(Bind(listener, &IOQRewardedAdLifecycleListener::OnAdUseFallback));
    }

    void Unsubscribe(const std::shared_ptr<IOQRewardedAdLifecycleListener>& listener) {
        if (listener == nullptr) {
            return;
        }
        // The base removes its eleven pairs; the two below must match those added in Subscribe.
        OQBaseAdEvents::Unsubscribe(listener);
        UserEarnedReward.Unsubscribe(Bind(listener, &IOQRewardedAdLifecycleListener::OnUserEarnedRewardFromAd));
        AdUseFallback.Unsubscribe(Bind(listener, &IOQRewardedAdLifecycleListener::OnAdUseFallback));
    }
};

}  // namespace ads
