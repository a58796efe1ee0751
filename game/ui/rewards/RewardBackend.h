#pragma once
// What the reward screens need of the game backend and of the signed-in session, in one place.
//
// SEAM (merge): the reward client (RewardClient::ClaimReward, RewardClient::GetRedeemedRewards
// over ServerUtils::APICall), the current UserSession's token and
// AuthenticationController::IsUserRegistered belong to the account part (account/game). Until
// it is in the game these stay unset: a claim and the redeemed list fail as without a user
// session, and nobody counts as registered. The merger sets each to the account part's call,
// rethrowing an error status as RewardClaimError with that status.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace game {

// A reward call the backend refused, with the HTTP status of its answer (0 when there was
// none: no session, no connection).
class RewardClaimError : public std::runtime_error {
public:
    RewardClaimError(const std::string& message, int statusCode)
        : std::runtime_error(message), _statusCode(statusCode) {}
    int StatusCode() const { return _statusCode; }

private:
    int _statusCode = 0;
};

struct RewardBackend {
    // POST of {"kind":"BUNDLE","id":rewardKey} for the signed-in user.
    static inline std::function<engine::Task<void>(std::string rewardKey)> ClaimReward;
    // The keys the signed-in user has redeemed.
    static inline std::function<engine::Task<std::vector<std::string>>()> GetRedeemedRewards;
    static inline std::function<engine::Task<bool>()> IsUserRegistered;

    // The redeemed keys of an answer body {"redeemed": [...]}; an answer of "{}" (no list) is no
    // key. Throws std::invalid_argument for a body that is not such an object.
    static std::vector<std::string> ParseRedeemedRewards(const std::string& body);

    static void Reset() {
        ClaimReward = nullptr;
        GetRedeemedRewards = nullptr;
        IsUserRegistered = nullptr;
    }
};

}  // namespace game
