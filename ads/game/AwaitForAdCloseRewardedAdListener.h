#pragma once
// Answers with the ad's data when the ad closes, whether or not the reward arrived; a load or
// show error answers without data. The reward notice itself is not an answer.

#include <memory>

#include "ads/game/OneShotRewardedAdListener.h"

namespace game {

class AwaitForAdCloseRewardedAdListener : public OneShotRewardedAdListener {
public:
    using OneShotRewardedAdListener::OneShotRewardedAdListener;

    void OnUserEarnedRewardFromAd(const void*, ads::RawAdDataPtr) override {}
    void OnAdClosed(const void*, ads::RawAdDataPtr data) override { Finish(AdResponse{data, false, false}); }

    static engine::Task<AdResponse> ShowAsync(std::shared_ptr<ads::AdLocationConfig> location) {
        return ShowWithOverlay<AwaitForAdCloseRewardedAdListener>(std::move(location));
    }
};

}  // namespace game
