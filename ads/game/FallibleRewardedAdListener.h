#pragma once
// Answers with the ad's data only when the reward was earned; a close without the reward, a
// load error or a show error answers without data. The rewarded machine holds a close back
// until the reward arrives or about 5 s pass, so a reward that comes just after the close is
// still the one answer, and it is granted once.

#include <memory>

#include "ads/game/OneShotRewardedAdListener.h"

namespace game {

class FallibleRewardedAdListener : public OneShotRewardedAdListener {
public:
    using OneShotRewardedAdListener::OneShotRewardedAdListener;

    void OnUserEarnedRewardFromAd(const void*, ads::RawAdDataPtr data) override { Finish(AdResponse{data, false, false}); }
    void OnAdClosed(const void*, ads::RawAdDataPtr) override { Finish(AdResponse{}); }

    static engine::Task<AdResponse> ShowAsync(std::shared_ptr<ads::AdLocationConfig> location) {
        return ShowWithOverlay<FallibleRewardedAdListener>(std::move(location));
    }
};

}  // namespace game
