#pragma once
// Showing: hands the ad to the provider and passes on click, reward (once per show) and
// close. After a close without the reward it waits up to about 5 s for a late one.

#include <functional>
#include <memory>

#include "ads/rewarded/RewardedAdState.h"
#include "engine/tasks/Task.h"

namespace ads {

class RewardedAdShowingState : public RewardedAdState {
public:
    explicit RewardedAdShowingState(std::shared_ptr<RewardedAdStateContext> context)
        : RewardedAdState(std::move(context), "RewardedAdShowingState") {}

    void OnEnter() override;
    void OnExit() override;

private:
    static engine::Task<void> DelayForRewards(std::shared_ptr<RewardedAdStateContext> context,
                                              std::function<void()> onFinish);
    void OnRewardedVideoShownEvent(RawAdDataPtr) {}
    void OnRewardedVideoClickedEvent(RawAdDataPtr data);
    void OnRewardedVideoFailedToPlayEvent(RawAdDataPtr data);
    void OnRewardedVideoExpiredEvent();
    void OnRewardedVideoReceivedEvent(RawAdDataPtr data);
    void OnRewardedVideoClosedEvent(RawAdDataPtr data);
    void GoToNextState(RawAdDataPtr data);
};

}  // namespace ads
