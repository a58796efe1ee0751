#pragma once
// LoadingFallback: a Loading state on the fallback provider. It keeps the opportunity id of
// the attempt that failed, and a failure here goes to downtime: there is no second fallback.

#include "ads/rewarded/RewardedAdLoadingState.h"

namespace ads {

class RewardedAdLoadingFallbackState : public RewardedAdLoadingState {
public:
    explicit RewardedAdLoadingFallbackState(std::shared_ptr<RewardedAdStateContext> context)
        : RewardedAdLoadingState(std::move(context), "RewardedAdLoadingFallbackState") {}

    void OnEnter() override {
        Context->SwapToFallbackProvider();
        RewardedAdLoadingState::OnEnter();
    }

protected:
    void SetupOpportunity() override {
        std::optional<std::string> id = Context->OpportunityId();
        if (!id || id->empty()) {
            Context->CreateOpportunityId();
        }
    }

    void OnRewardedVideoFailedEvent(RawAdDataPtr data) override {
        CancelTimeout();
        StampLocation(*data);
        data->Context().Retries = Context->RetriesCount();
        Events().AdFailedToLoad.Invoke(this, data);
        Context->TrackRetry();
        Send(RewardedAdMachineSignal::LoadingFailedDowntime);
    }
};

}  // namespace ads
