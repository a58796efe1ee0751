#pragma once
// A rewarded ad that pays a one-time reward of the game backend: the ad shows behind the
// waiting overlay, and only an earned reward is claimed, under its reward key, through the
// reward manager. A refused or failed claim is logged with the caller's tag and grants
// nothing; the caller grants exactly once, for Claimed.

#include <memory>
#include <string>

#include "ads/config/AdLocationConfig.h"
#include "engine/tasks/Task.h"

namespace game {

enum class RewardedAdOutcome { NotEarned, NotClaimed, Claimed };

engine::Task<RewardedAdOutcome> ShowRewardedAdAndClaim(std::shared_ptr<ads::AdLocationConfig> ad, std::string rewardKey,
                                                       std::string tag);

}  // namespace game
