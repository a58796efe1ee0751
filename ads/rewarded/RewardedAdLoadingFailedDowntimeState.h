#pragma once
// LoadingFailedDowntime: waits out the back-off of the retry counter, then goes to Idle. An
// explicit load leaves at once; in availability mode an ad becoming available ends the wait.

#include <memory>

#include "ads/rewarded/RewardedAdState.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace ads {

class RewardedAdLoadingFailedDowntimeState : public RewardedAdState {
public:
    explicit RewardedAdLoadingFailedDowntimeState(std::shared_ptr<RewardedAdStateContext> context)
        : RewardedAdState(std::move(context), "RewardedAdLoadingFailedDowntimeState") {}

    void OnEnter() override;
    void OnExit() override;

private:
    static engine::Task<void> WaitForTransition(std::weak_ptr<RewardedAdLoadingFailedDowntimeState> self,
                                                std::shared_ptr<engine::CancellationTokenSource> source, float seconds);
    void OnAdAvailabilityChanged(bool isAvailable);

    std::shared_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace ads
