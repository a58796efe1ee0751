/*
 * Shows a rewarded ad, then claims its reward through the shared manager if the ad's response is
 * valid. The result tells apart an unearned reward, a failed claim and an accepted one.
 */
#include "game/ui/rewards/RewardedAdClaim.h"

#include <exception>
#include <utility>

#include "ads/game/FallibleRewardedAdListener.h"
#include "engine/core/Log.h"
#include "game/ui/rewards/RewardManager.h"

namespace game {

engine::Task<RewardedAdOutcome> ShowRewardedAdAndClaim(std::shared_ptr<ads::AdLocationConfig> ad, std::string rewardKey,
                                                       std::string tag) {
    // Every value a wait needs is made before it: g++ destroys temporaries of a co_await
    // expression twice.
    engine::Task<AdResponse> shown = FallibleRewardedAdListener::ShowAsync(std::move(ad));
    AdResponse response = co_await shown;
    if (!response.IsValid()) {
        co_return RewardedAdOutcome::NotEarned;
    }
    bool claimed = false;
    // The claim consumes this copy; rewardKey itself is still needed for the warning.
    std::string key = rewardKey;
    // Only the claim is covered: an error thrown while the ad shows goes on to the caller.
    try {
        engine::Task<bool> claim = RewardManager::Instance().Claim(std::move(key));
        claimed = co_await claim;
    } catch (const std::exception& e) {
        engine::Log::Warning("The reward " + rewardKey + " was not claimed: " + e.what(), tag);
    }
    co_return claimed ? RewardedAdOutcome::Claimed : RewardedAdOutcome::NotClaimed;
}

}  // namespace game
