#include "game/ui/rewards/RewardBackend.h"

#include <nlohmann/json.hpp>  // answer bodies

namespace game {

std::vector<std::string> RewardBackend::ParseRedeemedRewards(const std::string& body) {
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
        if (!key.is_string()) {
            throw std::invalid_argument("\"redeemed\" holds a key that is not a text");
        }
        keys.push_back(key.get<std::string>());
    }
    return keys;
}

}  // namespace game
