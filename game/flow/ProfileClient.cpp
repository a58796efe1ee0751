/*
 * Fetches and stores the account's record over HTTP: both calls build a request with the user's
 * token for one endpoint, GET to read and POST to write, and suspend until the answer arrives.
 */
#include "game/flow/ProfileClient.h"

#include <utility>

#include "account/game/ServerConstants.h"
#include "account/game/ServerUtils.h"

namespace game {

engine::Task<std::optional<SerializablePlayerData>> ProfileClient::GetServerData(std::string userToken) {
    engine::WebRequest request =
        ServerUtils::APICall(ServerConstants::PROFILE_ENDPOINT, userToken, "GET", std::nullopt);
    engine::WebResponse response = co_await ServerUtils::Send(std::move(request));
    // Checked before parsing, since empty text is not JSON and would not parse as a record.
    if (response.body.empty()) {
        co_return std::nullopt;
    }
    co_return SerializablePlayerData::FromJson(response.body);
}

engine::Task<void> ProfileClient::SaveData(std::string userToken, std::string json) {
    engine::WebRequest request =
        ServerUtils::APICall(ServerConstants::PROFILE_ENDPOINT, userToken, "POST", std::move(json));
    co_await ServerUtils::Send(std::move(request));
}

}  // namespace game
