/*
 * Holds the machine back after a failed load for a time that depends on the retry count, then
 * signals Idle. Entry starts a detached wait, and in availability mode also listens for an ad;
 * exit cancels the wait and detaches the listener.
 */
#include "ads/rewarded/RewardedAdLoadingFailedDowntimeState.h"

#include "ads/state/StateUtils.h"
#include "engine/tasks/Awaitables.h"

namespace ads {

void RewardedAdLoadingFailedDowntimeState::OnEnter() {
    RewardedAdState::OnEnter();
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cancellationTokenSource = source;
    if (Context->RewardedAdAvailabilityModeOn) {
        Context->AdProvider().OnAdAvailabilityChanged().Subscribe(
            Handler(&RewardedAdLoadingFailedDowntimeState::OnAdAvailabilityChanged));
    }
    // The wait gets a weak pointer, so a pending delay does not keep the state alive after its
    // machine is gone.
    WaitForTransition(std::static_pointer_cast<RewardedAdLoadingFailedDowntimeState>(shared_from_this()), source,
                      StateUtils::RetryDelay(Context->RetriesCount()))
        .Forget();
}

engine::Task<void> RewardedAdLoadingFailedDowntimeState::WaitForTransition(
    std::weak_ptr<RewardedAdLoadingFailedDowntimeState> self, std::shared_ptr<engine::CancellationTokenSource> source,
    float seconds) {
    // Delay takes whole milliseconds: 1.5 s becomes 1500, and a fraction of a millisecond is cut
    // off.
    co_await engine::Delay(static_cast<int>(seconds * 1000.0f), engine::DelayType::Realtime, source->Token());
    std::shared_ptr<RewardedAdLoadingFailedDowntimeState> state = self.lock();
    // The state may have been left during the delay; without this check an old wait could send
    // Idle into a later state.
    if (state == nullptr || source->IsCancellationRequested()) {
        co_return;
    }
    state->Send(RewardedAdMachineSignal::Idle);
}

void RewardedAdLoadingFailedDowntimeState::OnAdAvailabilityChanged(bool isAvailable) {
    if (isAvailable) {
        Send(RewardedAdMachineSignal::Idle);
    }
}

void RewardedAdLoadingFailedDowntimeState::OnExit() {
    RewardedAdState::OnExit();
    if (_cancellationTokenSource != nullptr && !_cancellationTokenSource->IsCancellationRequested()) {
        _cancellationTokenSource->Cancel();
    }
    Context->AdProvider().OnAdAvailabilityChanged().Unsubscribe(
        Handler(&RewardedAdLoadingFailedDowntimeState::OnAdAvailabilityChanged));
}

}  // namespace ads
