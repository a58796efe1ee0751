/*
 * Plays the ad and leads each outcome back to Idle. Entry checks that the ad is still there,
 * subscribes to the provider and starts the show; failure and expiry leave at once. A close goes
 * through GoToNextState, directly if the reward is in, otherwise after a bounded wait.
 * Context->ReceivedReward links the reward handler to that wait.
 */
#include "ads/rewarded/RewardedAdShowingState.h"

#include "engine/tasks/Awaitables.h"

namespace ads {

void RewardedAdShowingState::OnEnter() {
    RewardedAdState::OnEnter();
    RawAdDataPtr data = Data();
    IRewardedAdProvider& provider = Context->AdProvider();
    // The ad can be gone between Loaded and here. The listeners then hear AdFailedToShow without a
    // preceding AdWillAppear or AdShow.
    if (!provider.HasAd(*Context)) {
        Events().AdFailedToShow.Invoke(this, data);
        Send(RewardedAdMachineSignal::Idle);
        return;
    }
    Events().AdWillAppear.Invoke(this, data);
    provider.OnAdClickedEvent().Subscribe(Handler(&RewardedAdShowingState::OnRewardedVideoClickedEvent));
    provider.OnAdFailedToPlayEvent().Subscribe(Handler(&RewardedAdShowingState::OnRewardedVideoFailedToPlayEvent));
    provider.OnReceivedRewardEvent().Subscribe(Handler(&RewardedAdShowingState::OnRewardedVideoReceivedEvent));
    provider.OnAdClosedEvent().Subscribe(Handler(&RewardedAdShowingState::OnRewardedVideoClosedEvent));
    provider.OnAdExpiredEvent().Subscribe(Handler(&RewardedAdShowingState::OnRewardedVideoExpiredEvent));
    provider.OnAdShownEvent().Subscribe(Handler(&RewardedAdShowingState::OnRewardedVideoShownEvent));
    Events().AdShow.Invoke(this, data);
    // Comes last, so that the handlers are in place and AdShow has been heard before the provider
    // can report anything about this show.
    provider.ShowAd(*Context);
}

void RewardedAdShowingState::OnRewardedVideoClickedEvent(RawAdDataPtr data) {
    StampLocation(*data);
    StampOpportunityId(*data);
    Events().AdClicked.Invoke(this, data);
}

void RewardedAdShowingState::OnRewardedVideoFailedToPlayEvent(RawAdDataPtr data) {
    StampLocation(*data);
    Events().AdFailedToShow.Invoke(this, data);
    Send(RewardedAdMachineSignal::Idle);
}

// The expiry event brings no record, so a fresh one is built from the context for the listeners.
void RewardedAdShowingState::OnRewardedVideoExpiredEvent() {
    Events().AdFailedToShow.Invoke(this, Data());
    Send(RewardedAdMachineSignal::Idle);
}

void RewardedAdShowingState::OnRewardedVideoReceivedEvent(RawAdDataPtr data) {
    // Drops a repeated reward event, so that one show does not grant the reward twice.
    if (Context->ReceivedReward) {
        return;
    }
    StampLocation(*data);
    // Set before the listeners are called, so a second reward event raised from inside one of them
    // is already dropped. It also ends a running DelayForRewards at its next check.
    Context->ReceivedReward = true;
    Events().UserEarnedReward.Invoke(this, data);
}

void RewardedAdShowingState::OnRewardedVideoClosedEvent(RawAdDataPtr data) {
    StampLocation(*data);
    StampOpportunityId(*data);
    // The reward may arrive after the close. Staying in this state keeps the reward handler
    // subscribed, so a late reward is still passed on, and UserEarnedReward then precedes
    // AdClosed.
    if (Context->ReceivedReward) {
        GoToNextState(data);
        return;
    }
    // The callback holds the state weakly: if the machine is destroyed during the wait, lock()
    // yields null and nothing is sent.
    std::weak_ptr<RewardedAdShowingState> self = std::static_pointer_cast<RewardedAdShowingState>(shared_from_this());
    std::function<void()> onFinish = [self, data] {
        if (std::shared_ptr<RewardedAdShowingState> state = self.lock()) {
            state->GoToNextState(data);
        }
    };
    DelayForRewards(Context, std::move(onFinish)).Forget();
}

// Counts in 32-bit float steps of 0.1: 50 of them stay just below 5.0, so the wait ends after
// at most 51 steps, or at the first check after the reward has arrived.
engine::Task<void> RewardedAdShowingState::DelayForRewards(std::shared_ptr<RewardedAdStateContext> context,
                                                           std::function<void()> onFinish) {
    float waited = 0.0f;
    while (!context->ReceivedReward && waited < 5.0f) {
        co_await engine::Delay(100, engine::DelayType::Realtime);
        waited += 0.1f;
    }
    // Runs whether the reward came or the time ran out, so a close without a reward also gets its
    // AdClosed and the return to Idle.
    onFinish();
}

void RewardedAdShowingState::GoToNextState(RawAdDataPtr data) {
    // AdClosed goes out before the signal, so the listeners hear the close before whatever the
    // entry into Idle raises.
    Events().AdClosed.Invoke(this, data);
    Send(RewardedAdMachineSignal::Idle);
}

void RewardedAdShowingState::OnExit() {
    RewardedAdState::OnExit();
    IRewardedAdProvider& provider = Context->AdProvider();
    // An entry that found no ad returned before subscribing, yet this exit still runs, so
    // Unsubscribe must cope with handlers that were not added.
    provider.OnAdClickedEvent().Unsubscribe(Handler(&RewardedAdShowingState::OnRewardedVideoClickedEvent));
    provider.OnAdFailedToPlayEvent().Unsubscribe(Handler(&RewardedAdShowingState::OnRewardedVideoFailedToPlayEvent));
    provider.OnReceivedRewardEvent().Unsubscribe(Handler(&RewardedAdShowingState::OnRewardedVideoReceivedEvent));
    provider.OnAdClosedEvent().Unsubscribe(Handler(&RewardedAdShowingState::OnRewardedVideoClosedEvent));
    provider.OnAdExpiredEvent().Unsubscribe(Handler(&RewardedAdShowingState::OnRewardedVideoExpiredEvent));
    provider.OnAdShownEvent().Unsubscribe(Handler(&RewardedAdShowingState::OnRewardedVideoShownEvent));
}

}  // namespace ads
