#pragma once
// Loading: asks the provider for an ad (or, in availability mode, waits for it to report
// one) for at most LoadTimeoutMilliseconds. Leaving the state cancels the time-out, so a
// late time-out never fires into another state.

#include <memory>
#include <string>
#include <string_view>

#include "ads/rewarded/RewardedAdState.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace ads {

class RewardedAdLoadingState : public RewardedAdState {
public:
    static constexpr int LoadTimeoutMilliseconds = 5000;
    static constexpr std::string_view StandardTimeoutErrorCode = "408";

    explicit RewardedAdLoadingState(std::shared_ptr<RewardedAdStateContext> context)
        : RewardedAdState(std::move(context), "RewardedAdLoadingState") {}

    void OnEnter() override;
    void OnExit() override;

protected:
    RewardedAdLoadingState(std::shared_ptr<RewardedAdStateContext> context, std::string className)
        : RewardedAdState(std::move(context), std::move(className)) {}

    virtual void SetupOpportunity();
    virtual void OnRewardedVideoFailedEvent(RawAdDataPtr data);

    void CancelTimeout();

private:
    static engine::Task<void> WaitLoadTimeoutAsync(std::weak_ptr<RewardedAdLoadingState> self,
                                                   std::shared_ptr<engine::CancellationTokenSource> source);
    void OnLoadTimedOut();
    void OnAdAvailabilityChanged(bool isAvailable);
    void OnRewardedVideoLoadedEvent(RawAdDataPtr data);
    // The provider calls a non-virtual entry, which dispatches to the state's own handling.
    void OnProviderLoadFailed(RawAdDataPtr data) { OnRewardedVideoFailedEvent(std::move(data)); }

    std::shared_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace ads
