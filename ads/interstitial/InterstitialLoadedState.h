/*
 * Holds a loaded ad until it is shown or expires. Entry clears the retry count and reports the ad,
 * and the provider's expiry event sends the machine back to Idle.
 */
#pragma once

#include "ads/interstitial/InterstitialState.h"

namespace ads {

class InterstitialLoadedState : public InterstitialState {
public:
    explicit InterstitialLoadedState(std::shared_ptr<InterstitialAdStateContext> context)
        : InterstitialState(std::move(context), "InterstitialLoadedState") {}

    void OnEnter() override {
        InterstitialState::OnEnter();
        // A success ends the run of failures, so the next failed load starts its back-off afresh.
        Context->ResetRetries();
        Events().AdLoaded.Invoke(this, Data());
        Context->AdProvider().OnAdExpiredEvent().Subscribe(Handler(&InterstitialLoadedState::SendExpiredSignal));
    }

    void OnExit() override {
        InterstitialState::OnExit();
        Context->AdProvider().OnAdExpiredEvent().Unsubscribe(Handler(&InterstitialLoadedState::SendExpiredSignal));
    }

private:
    void SendExpiredSignal() { Send(InterstitialAdMachineSignal::Expired); }
};

}  // namespace ads
