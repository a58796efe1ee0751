/*
 * Runs the default reward calls through the account part and turns their answers into plain values
 * or a RewardClaimError. The claim and the redeemed list first take the user token of the current
 * session, then await the reward client and pass on a WebRequestError with its status as an int.
 * The registration check needs no token of its own and asks the controller directly. The body
 * parser stands apart from these calls: it works on raw text and reports a wrong shape as
 * std::invalid_argument.
 */
#include "game/ui/rewards/RewardBackend.h"

#include <nlohmann/json.hpp>  // answer bodies

#include "account/game/AuthenticationController.h"
#include "account/game/RewardClient.h"
#include "account/game/ServerUtils.h"

namespace game {
namespace {

// The token of the current session; RewardClaimError with status 0 without one.
std::string SessionToken(const std::string& what) {
    AuthenticationController* auth = AuthenticationController::Instance();
    if (auth == nullptr || !auth->HasSession()) {
        throw RewardClaimError("No user session to " + what + " with", 0);
    }
    return auth->Session()->UserToken();
}

}  // namespace

engine::Task<void> RewardBackend::DefaultClaimReward(std::string rewardKey) {
    // Fetched outside the try, whose handler takes only WebRequestError: a missing session keeps
    // its own message and status 0.
    std::string token = SessionToken("claim the reward " + rewardKey);
    try {
        co_await RewardClient::ClaimReward(std::move(token), rewardKey);
    } catch (const WebRequestError& error) {
        throw RewardClaimError(error.what(), static_cast<int>(error.Status()));
    }
}

engine::Task<std::vector<std::string>> RewardBackend::DefaultGetRedeemedRewards() {
    std::string token = SessionToken("ask the redeemed rewards");
    std::optional<RewardClient::RedeemedRewardsResponseBody> body;
    try {
        body = co_await RewardClient::GetRedeemedRewards(std::move(token));
    } catch (const WebRequestError& error) {
        throw RewardClaimError(error.what(), static_cast<int>(error.Status()));
    }
    // No body and a body without a list both read as no redeemed keys.
    if (!body || !body->redeemed) {
        co_return std::vector<std::string>{};
    }
    co_return *body->redeemed;
}

engine::Task<bool> RewardBackend::DefaultIsUserRegistered() {
    AuthenticationController* auth = AuthenticationController::Instance();
    if (auth == nullptr) {
        co_return false;
    }
    co_return co_await auth->IsUserRegistered();
}


std::vector<std::string> RewardBackend::ParseRedeemedRewards(const std::string& body) {
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so it meets the same invalid_argument as a body of "[]".
    nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        throw std::invalid_argument("The redeemed rewards are not a JSON object");
    }
    auto list = answer.find("redeemed");
    if (list == answer.end() || list->is_null()) {
        return {};
    }
    if (!list->is_array()) {
        throw std::invalid_argument("\"redeemed\" is not a list");
    }
    std::vector<std::string> keys;
    for (const nlohmann::json& key : *list) {
        // One wrong entry rejects the whole list: ["a", 1] throws and does not return the "a"
        // already collected.
        if (!key.is_string()) {
            throw std::invalid_argument("\"redeemed\" holds a key that is not a text");
        }
        keys.push_back(key.get<std::string>());
    }
    return keys;
}

}  // namespace game
