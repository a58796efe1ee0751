/*
 * Reports a ready ad to the listeners and folds two ways of losing it, the provider's expiry event
 * and a switch to unavailable, into the single Expired signal.
 */
#pragma once
// Loaded: an ad is ready. An expiry, or in availability mode the ad becoming unavailable,
// returns to Idle.

#include "ads/rewarded/RewardedAdState.h"

namespace ads {

class RewardedAdLoadedState : public RewardedAdState {
public:
    explicit RewardedAdLoadedState(std::shared_ptr<RewardedAdStateContext> context)
        : RewardedAdState(std::move(context), "RewardedAdLoadedState") {}

    void OnEnter() override {
        RewardedAdState::OnEnter();
        // The downtime state takes its delay from this counter, so clearing it here keeps failures
        // before this load from lengthening the wait after a later one.
        Context->ResetRetries();
        Context->AdProvider().OnAdExpiredEvent().Subscribe(Handler(&RewardedAdLoadedState::SendExpiredSignal));
        Events().AdLoaded.Invoke(this, Data());
        if (Context->RewardedAdAvailabilityModeOn) {
            Context->AdProvider().OnAdAvailabilityChanged().Subscribe(Handler(&RewardedAdLoadedState::AdAvailabilityChanged));
        }
    }

    void OnExit() override {
        RewardedAdState::OnExit();
        Context->AdProvider().OnAdExpiredEvent().Unsubscribe(Handler(&RewardedAdLoadedState::SendExpiredSignal));
        // Runs even if availability mode was off on entry, so Unsubscribe must accept a handler
        // that was not added.
        Context->AdProvider().OnAdAvailabilityChanged().Unsubscribe(Handler(&RewardedAdLoadedState::AdAvailabilityChanged));
    }

private:
    void SendExpiredSignal() { Send(RewardedAdMachineSignal::Expired); }
    void AdAvailabilityChanged(bool isAvailable) {
        if (!isAvailable) {
            SendExpiredSignal();
        }
    }
};

}  // namespace ads
