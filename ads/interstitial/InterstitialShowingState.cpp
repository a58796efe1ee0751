/*
 * Runs one show from announcement to end. Entry checks that the provider still has the ad,
 * subscribes to its events and starts the show; the handlers then pass those events to the
 * listeners, adding the context's location and, for click and close, its opportunity id. Close,
 * play failure and expiry send Idle, while a click does not end the show.
 */
#include "ads/interstitial/InterstitialShowingState.h"

namespace ads {

void InterstitialShowingState::OnEnter() {
    InterstitialState::OnEnter();
    RawAdDataPtr data = Data();
    // Raised before the check, so a show without an ad is heard as AdWillAppear, then
    // AdFailedToShow, then Idle's own AdLoadingAvailable.
    Events().AdWillAppear.Invoke(this, data);
    IInterstitialAdProvider& provider = Context->AdProvider();
    if (!provider.HasAd(*Context)) {
        Events().AdFailedToShow.Invoke(this, data);
        // Nothing has been subscribed yet on this path, but OnExit still runs its five Unsubscribe
        // calls, so those must accept a handler that was never added.
        Send(InterstitialAdMachineSignal::Idle);
        return;
    }
    provider.OnAdClickedEvent().Subscribe(Handler(&InterstitialShowingState::OnInterstitialClickedEvent));
    provider.OnAdClosedEvent().Subscribe(Handler(&InterstitialShowingState::OnInterstitialClosedEvent));
    provider.OnAdFailedToPlayEvent().Subscribe(Handler(&InterstitialShowingState::OnAdFailedToPlayEvent));
    provider.OnAdExpiredEvent().Subscribe(Handler(&InterstitialShowingState::OnInterstitialExpiredEvent));
    provider.OnAdShownEvent().Subscribe(Handler(&InterstitialShowingState::OnInterstitialShownEvent));
    // Raised before ShowAd, so listeners hear it ahead of whatever the provider reports during
    // that call.
    Events().AdShow.Invoke(this, data);
    provider.ShowAd(*Context);
}

void InterstitialShowingState::OnInterstitialClickedEvent(RawAdDataPtr data) {
    StampLocation(*data);
    StampOpportunityId(*data);
    Events().AdClicked.Invoke(this, data);
}

void InterstitialShowingState::OnInterstitialClosedEvent(RawAdDataPtr data) {
    StampLocation(*data);
    StampOpportunityId(*data);
    Events().AdClosed.Invoke(this, data);
    // Sent last, so AdClosed is raised before Idle's entry raises its own event.
    Send(InterstitialAdMachineSignal::Idle);
}

void InterstitialShowingState::OnAdFailedToPlayEvent(RawAdDataPtr data) {
    StampLocation(*data);
    Events().AdFailedToShow.Invoke(this, data);
    Send(InterstitialAdMachineSignal::Idle);
}

void InterstitialShowingState::OnInterstitialExpiredEvent() {
    // The expiry event carries no data, so the data is built from the context.
    Events().AdFailedToShow.Invoke(this, Data());
    Send(InterstitialAdMachineSignal::Idle);
}

void InterstitialShowingState::OnExit() {
    InterstitialState::OnExit();
    // Keep this list matched with the one in OnEnter; a handler left behind would still act on
    // provider events in a later state.
    IInterstitialAdProvider& provider = Context->AdProvider();
    provider.OnAdClickedEvent().Unsubscribe(Handler(&InterstitialShowingState::OnInterstitialClickedEvent));
    provider.OnAdClosedEvent().Unsubscribe(Handler(&InterstitialShowingState::OnInterstitialClosedEvent));
    provider.OnAdFailedToPlayEvent().Unsubscribe(Handler(&InterstitialShowingState::OnAdFailedToPlayEvent));
    provider.OnAdExpiredEvent().Unsubscribe(Handler(&InterstitialShowingState::OnInterstitialExpiredEvent));
    provider.OnAdShownEvent().Unsubscribe(Handler(&InterstitialShowingState::OnInterstitialShownEvent));
}

}  // namespace ads
