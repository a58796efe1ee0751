#pragma once
// Idle: back on the default (or forced) provider, with no opportunity, waiting for a load
// request or for the provider to report an ad on its own.

#include "ads/rewarded/RewardedAdState.h"

namespace ads {

class RewardedAdIdleState : public RewardedAdState {
public:
    explicit RewardedAdIdleState(std::shared_ptr<RewardedAdStateContext> context)
        : RewardedAdState(std::move(context), "RewardedAdIdleState") {}

    void OnEnter() override;
    void OnExit() override;

private:
    void OnRewardedVideoLoaded(RawAdDataPtr data);
};

}  // namespace ads
