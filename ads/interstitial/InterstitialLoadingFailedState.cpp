/*
 * Sits out the delay after a failed load. Entry starts a detached task whose length follows the
 * retry count, and when it ends the task sends Idle.
 */
#include "ads/interstitial/InterstitialLoadingFailedState.h"

#include "ads/state/StateUtils.h"
#include "engine/tasks/Awaitables.h"

namespace ads {

void InterstitialLoadingFailedState::OnEnter() {
    InterstitialState::OnEnter();
    // The parameter is a weak pointer, so the running task does not keep the state alive.
    WaitForTransition(std::static_pointer_cast<InterstitialLoadingFailedState>(shared_from_this()),
                      StateUtils::RetryDelay(Context->RetriesCount()))
        .Forget();
}

engine::Task<void> InterstitialLoadingFailedState::WaitForTransition(std::weak_ptr<InterstitialLoadingFailedState> self,
                                                                     float seconds) {
    // Whole milliseconds, with any fraction cut off: 2.0 seconds gives 2000.
    co_await engine::Delay(static_cast<int>(seconds * 1000.0f), engine::DelayType::Realtime);
    // If the state has gone during the wait, nothing is sent.
    if (std::shared_ptr<InterstitialLoadingFailedState> state = self.lock()) {
        state->Send(InterstitialAdMachineSignal::Idle);
    }
}

void InterstitialLoadingFailedState::OnExit() {
    InterstitialState::OnExit();
    OQAdLogger::LogAd(OQAdLogType::Info, "Interstitial Loading Failed state -> On exit", "Interstitial");
}

}  // namespace ads
