/*
 * Clears what the last ad left in the context, then looks for a loaded ad. If the provider already
 * holds one the machine moves on at once; otherwise the state offers loading and waits, and a load
 * the provider reports by itself also moves it on.
 */
#include "ads/rewarded/RewardedAdIdleState.h"

namespace ads {

void RewardedAdIdleState::OnEnter() {
    RewardedAdState::OnEnter();
    Context->ResetOpportunityId();
    // Comes before the subscription and the HasAd check, so both address the provider chosen here.
    Context->TrySwapToDefaultProvider();
    Context->ReceivedReward = false;
    Context->AdProvider().OnAdLoadedEvent().Subscribe(Handler(&RewardedAdIdleState::OnRewardedVideoLoaded));
    RawAdDataPtr data = Data();
    if (Context->AdProvider().HasAd(*Context)) {
        // The request carries the empty id; the new one is first seen on the loaded event.
        Context->CreateOpportunityId();
        Events().AdRequest.Invoke(this, data);
        Send(RewardedAdMachineSignal::Loaded);
        // Leaves without offering a load, since an ad is already there.
        return;
    }
    Events().AdLoadingAvailable.Invoke(this, data);
}

void RewardedAdIdleState::OnRewardedVideoLoaded(RawAdDataPtr) { Send(RewardedAdMachineSignal::Loaded); }

void RewardedAdIdleState::OnExit() {
    RewardedAdState::OnExit();
    Context->AdProvider().OnAdLoadedEvent().Unsubscribe(Handler(&RewardedAdIdleState::OnRewardedVideoLoaded));
}

}  // namespace ads
