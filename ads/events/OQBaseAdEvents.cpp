/*
 * Connects one listener object to the eleven lifecycle events and disconnects it again. Subscribe
 * builds a bound callback per event through Bind; Unsubscribe builds the same callbacks afresh and
 * hands them over for removal. The two lists must therefore mirror each other pair by pair.
 */
#include "ads/events/OQBaseAdEvents.h"

namespace ads {

void OQBaseAdEvents::Subscribe(const std::shared_ptr<IOQBasicAdLifecycleListener>& listener) {
    if (listener == nullptr) {
        return;
    }
    AdLoadingAvailable.Subscribe(Bind(listener, &L::OnAdLoadingAvailable));
    AdRequest.Subscribe(Bind(listener, &L::OnAdRequest));
    AdLoading.Subscribe(Bind(listener, &L::OnAdLoading));
    AdLoaded.Subscribe(Bind(listener, &L::OnAdLoaded));
    // The event and method names differ here: AdFailedToLoad goes to OnAdLoadingError, and
    // AdFailedToShow below goes to OnAdShowingError.
    AdFailedToLoad.Subscribe(Bind(listener, &L::OnAdLoadingError));
    AdShow.Subscribe(Bind(listener, &L::OnAdShow));
    AdFailedToShow.Subscribe(Bind(listener, &L::OnAdShowingError));
    AdWillAppear.Subscribe(Bind(listener, &L::OnAdWillAppear));
    AdImpression.Subscribe(Bind(listener, &L::OnAdImpression));
    AdClicked.Subscribe(Bind(listener, &L::OnAdClicked));
    AdClosed.Subscribe(Bind(listener, &L::OnAdClosed));
}

void OQBaseAdEvents::Unsubscribe(const std::shared_ptr<IOQBasicAdLifecycleListener>& listener) {
    if (listener == nullptr) {
        return;
    }
    // No callback from Subscribe is kept, so removal has to match on the listener and method given
    // to Bind. A pair that differed from Subscribe's would leave that callback attached.
    AdLoadingAvailable.Unsubscribe(Bind(listener, &L::OnAdLoadingAvailable));
    AdRequest.Unsubscribe(Bind(listener, &L::OnAdRequest));
    AdLoading.Unsubscribe(Bind(listener, &L::OnAdLoading));
    AdLoaded.Unsubscribe(Bind(listener, &L::OnAdLoaded));
    AdFailedToLoad.Unsubscribe(Bind(listener, &L::OnAdLoadingError));
    AdShow.Unsubscribe(Bind(listener, &L::OnAdShow));
    AdFailedToShow.Unsubscribe(Bind(listener, &L::OnAdShowingError));
    AdWillAppear.Unsubscribe(Bind(listener, &L::OnAdWillAppear));
    AdImpression.Unsubscribe(Bind(listener, &L::OnAdImpression));
    AdClicked.Unsubscribe(Bind(listener, &L::OnAdClicked));
    AdClosed.Unsubscribe(Bind(listener, &L::OnAdClosed));
}

}  // namespace ads
