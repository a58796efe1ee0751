/*
 * Sends reward claims and reads the list of claimed keys, both through the same endpoint, with
 * POST and GET. ServerUtils builds and sends the requests; this code only shapes the claim body
 * and checks the answer. Failures travel to the awaiting caller as exceptions.
 */
#include "account/game/RewardClient.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/game/ServerConstants.h"
#include "account/game/ServerUtils.h"
#include "engine/core/JsonText.h"

namespace game {

std::string RewardClient::ClaimRewardBody::ToJson() const {
    nlohmann::ordered_json body;
    body["kind"] = kind;
    // Wrapping both branches gives the conditional one JSON type, so a missing id is written as an
    // explicit null rather than left out.
    body["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
    return body.dump();
}

RewardClient::RedeemedRewardsResponseBody RewardClient::RedeemedRewardsResponseBody::FromJson(const std::string& text) {
    std::string error;
    std::optional<nlohmann::json> json = engine::JsonText::Parse(text, engine::JsonText::MaxDepth(), &error);
    if (!json || !json->is_object()) {
        // A text that parses but is, say, a list has no parser reason to append, so the suffix
        // depends on `error`.
        throw std::runtime_error("The redeemed rewards are not a JSON object" + (error.empty() ? "" : ": " + error));
    }
    RedeemedRewardsResponseBody body;
    auto found = json->find("redeemed");
    if (found == json->end() || found->is_null()) {
        return body;
    }
    if (!found->is_array()) {
        throw std::runtime_error("\"redeemed\" is not a list");
    }
    // Keys are gathered aside and assigned after the loop, so an empty list still yields a
    // present, empty vector. One entry that is not a string rejects the whole answer.
    std::vector<std::string> keys;
    for (const nlohmann::json& key : *found) {
        if (!key.is_string()) {
            throw std::runtime_error("\"redeemed\" holds " + engine::JsonText::Describe(key));
        }
        keys.push_back(key.get<std::string>());
    }
    body.redeemed = std::move(keys);
    return body;
}

// The parameters are taken by value so that they live in the coroutine frame while the request is
// pending. The answer's content is ignored: completing without an exception is the success signal.
engine::Task<void> RewardClient::ClaimReward(std::string userToken, std::string rewardId) {
    ClaimRewardBody body;
    body.id = std::move(rewardId);
    engine::WebRequest request =
        ServerUtils::APICall(ServerConstants::REWARD_ENDPOINT, userToken, "POST", body.ToJson());
    co_await ServerUtils::Send(std::move(request));
}

engine::Task<std::optional<RewardClient::RedeemedRewardsResponseBody>> RewardClient::GetRedeemedRewards(
    std::string userToken) {
    engine::WebRequest request = ServerUtils::APICall(ServerConstants::REWARD_ENDPOINT, userToken, "GET", std::nullopt);
    engine::WebResponse response = co_await ServerUtils::Send(std::move(request));
    // Empty text is not a JSON object and would make FromJson throw, so it is answered here. A
    // caller can thus tell no body from a body without the "redeemed" member.
    if (response.body.empty()) {
        co_return std::nullopt;
    }
    co_return RedeemedRewardsResponseBody::FromJson(response.body);
}

}  // namespace game
