#pragma once
// What the reward screens need of the game backend and of the signed-in session, in one place:
// by default the reward client with the current session's token and the authentication
// controller's registration check. A backend refusal (an error status) becomes
// RewardClaimError with that status; without a session or a controller a claim and the
// redeemed list fail with status 0 and nobody counts as registered. Tests may set their own
// calls; Reset() puts the default ones back.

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
    // The account part's calls.
    static engine::Task<void> DefaultClaimReward(std::string rewardKey);
    static engine::Task<std::vector<std::string>> DefaultGetRedeemedRewards();
    static engine::Task<bool> DefaultIsUserRegistered();

    // POST of {"kind":"BUNDLE","id":rewardKey} for the signed-in user.
    static inline std::function<engine::Task<void>(std::string rewardKey)> ClaimReward = &DefaultClaimReward;
    // The keys the signed-in user has redeemed.
    static inline std::function<engine::Task<std::vector<std::string>>()> GetRedeemedRewards =
        &DefaultGetRedeemedRewards;
    static inline std::function<engine::Task<bool>()> IsUserRegistered = &DefaultIsUserRegistered;

    // The redeemed keys of an answer body {"redeemed": [...]}; an answer of "{}" (no list) is no
    // key. Throws std::invalid_argument for a body that is not such an object.
    static std::vector<std::string> ParseRedeemedRewards(const std::string& body);

    static void Reset() {
        ClaimReward = &DefaultClaimReward;
        GetRedeemedRewards = &DefaultGetRedeemedRewards;
        IsUserRegistered = &DefaultIsUserRegistered;
    }
};

}  // namespace game
