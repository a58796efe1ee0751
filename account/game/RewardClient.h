#pragma once
// The reward endpoint of the game backend: claiming a reward by its key and listing the keys
// this account claimed. Nothing here retries, logs or catches: the callers decide.

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace game {

class RewardClient {
public:
    struct ClaimRewardBody {
        std::string kind = "BUNDLE";
        std::optional<std::string> id;

        // {"kind":"BUNDLE","id":<key or null>}
        std::string ToJson() const;
    };

    struct RedeemedRewardsResponseBody {
        // Absent when the answer has no "redeemed" member.
        std::optional<std::vector<std::string>> redeemed;

        // Throws std::runtime_error for a text that is no such record.
        static RedeemedRewardsResponseBody FromJson(const std::string& text);
    };

    // Fails with WebRequestError (status 404 for a key that cannot be claimed) or
    // std::runtime_error, as ServerUtils::Send does.
    static engine::Task<void> ClaimReward(std::string userToken, std::string rewardId);
    // No body for an empty answer.
    static engine::Task<std::optional<RedeemedRewardsResponseBody>> GetRedeemedRewards(std::string userToken);
};

}  // namespace game
