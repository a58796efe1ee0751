/*
 * Rests until an ad is wanted or turns up. On entry it listens for loaded ads, then asks the
 * provider: an ad in hand moves the machine on to Loaded, otherwise listeners are told that a load
 * can be started.
 */
#pragma once

#include "ads/interstitial/InterstitialState.h"

namespace ads {

class InterstitialIdleState : public InterstitialState {
public:
    explicit InterstitialIdleState(std::shared_ptr<InterstitialAdStateContext> context)
        : InterstitialState(std::move(context), "InterstitialIdleState") {}

    void OnEnter() override {
        InterstitialState::OnEnter();
        Context->AdProvider().OnAdLoadedEvent().Subscribe(Handler(&InterstitialIdleState::OnInterstitialLoaded));
        RawAdDataPtr data = Data();
        if (Context->AdProvider().HasAd(*Context)) {
            Events().AdRequest.Invoke(this, data);
            // Sending can leave this state before it returns, so the method stops here; going on
            // would announce that loading is available while an ad is loaded.
            Send(InterstitialAdMachineSignal::Loaded);
            return;
        }
        Events().AdLoadingAvailable.Invoke(this, data);
    }

    void OnExit() override {
        InterstitialState::OnExit();
        Context->AdProvider().OnAdLoadedEvent().Unsubscribe(Handler(&InterstitialIdleState::OnInterstitialLoaded));
    }

private:
    void OnInterstitialLoaded(RawAdDataPtr) { Send(InterstitialAdMachineSignal::Loaded); }
};

}  // namespace ads
