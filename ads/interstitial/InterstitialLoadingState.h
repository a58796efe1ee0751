/*
 * Asks the provider for an ad and turns its answer into a signal. Entry reports the request,
 * subscribes to both answers and only then calls the provider; success leads to Loaded, failure to
 * the downtime state.
 */
#pragma once
// Loading: no time-out; the state waits for the provider's answer.

#include "ads/interstitial/InterstitialState.h"

namespace ads {

class InterstitialLoadingState : public InterstitialState {
public:
    explicit InterstitialLoadingState(std::shared_ptr<InterstitialAdStateContext> context)
        : InterstitialState(std::move(context), "InterstitialLoadingState") {}

    void OnEnter() override {
        InterstitialState::OnEnter();
        // Comes before the events below, so the context already holds the new id when listeners
        // run. The showing state later stamps that id onto click and close data.
        Context->CreateOpportunityId();
        RawAdDataPtr data = Data();
        Events().AdRequest.Invoke(this, data);
        Events().AdLoading.Invoke(this, data);
        IInterstitialAdProvider& provider = Context->AdProvider();
        // Both subscriptions must precede RequestAd, because a provider may answer inside that
        // call, as the no-op one does in the tests.
        provider.OnAdLoadedEvent().Subscribe(Handler(&InterstitialLoadingState::OnInterstitialLoadedEvent));
        provider.OnAdFailedToLoadEvent().Subscribe(Handler(&InterstitialLoadingState::OnInterstitialFailedToLoadEvent));
        // An ad already in hand needs no request, and the return keeps one from being sent after
        // the state has been left.
        if (provider.HasAd(*Context)) {
            Send(InterstitialAdMachineSignal::Loaded);
            return;
        }
        provider.RequestAd(*Context);
    }

    void OnExit() override {
        InterstitialState::OnExit();
        IInterstitialAdProvider& provider = Context->AdProvider();
        provider.OnAdLoadedEvent().Unsubscribe(Handler(&InterstitialLoadingState::OnInterstitialLoadedEvent));
        provider.OnAdFailedToLoadEvent().Unsubscribe(Handler(&InterstitialLoadingState::OnInterstitialFailedToLoadEvent));
    }

private:
    void OnInterstitialLoadedEvent(RawAdDataPtr) { Send(InterstitialAdMachineSignal::Loaded); }
    void OnInterstitialFailedToLoadEvent(RawAdDataPtr data) {
        StampLocation(*data);
        Events().AdFailedToLoad.Invoke(this, data);
        // Counted before the signal, since the downtime state reads the count on entry to set its
        // delay.
        Context->TrackRetry();
        Send(InterstitialAdMachineSignal::LoadingFailedDowntime);
    }
};

}  // namespace ads
