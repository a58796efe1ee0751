// Answers the reward client: GET "/v1/rewards/high-score/DEFAULT" lists the reward keys the
// bearer's user claimed as {"redeemed": [...]}; POST with {"kind": "BUNDLE", "id": key} claims
// one and answers 204; 404 with the error record when the key is not one of the rewards that
// can be claimed (the setting "server.reward_ids", any key when empty), 409 when that key was
// claimed before.
#include <algorithm>
#include <optional>

#include "server/AccountStore.h"
#include "server/GameStore.h"
#include "server/JsonBody.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerSettings.h"

namespace server {
namespace {

constexpr const char* kEndpoint = "/v1/rewards/high-score/DEFAULT";
constexpr std::size_t kMaxRewardId = 128;

HttpReply NotSignedIn() {
    return HttpReply::Error(401, "UNAUTHORIZED", "The bearer token is not valid");
}

bool Claimable(const ServerSettings& settings, const std::string& rewardId) {
    const std::vector<std::string>& ids = settings.rewardIds;
    return ids.empty() || std::find(ids.begin(), ids.end(), rewardId) != ids.end();
}

}  // namespace

void AddRewardRoutes(Router& router, AccountStore& accounts, GameStore& games, const ServerSettings& settings) {
    router.Add("GET", kEndpoint, [&accounts, &games](const HttpRequest& request) {
        std::optional<std::string> userId = accounts.UserForToken(request.BearerToken());
        if (!userId) {
            return NotSignedIn();
        }
        nlohmann::ordered_json answer;
        answer["redeemed"] = games.RedeemedRewards(*userId);
        return HttpReply::Json(200, answer);
    });
    router.Add("POST", kEndpoint, [&accounts, &games, &settings](const HttpRequest& request) {
        std::optional<std::string> userId = accounts.UserForToken(request.BearerToken());
        if (!userId) {
            return NotSignedIn();
        }
        JsonBody body = JsonBody::Parse(request.body);
        if (body.Text("kind") != "BUNDLE") {
            throw BadRequest("\"kind\" must be BUNDLE");
        }
        std::string rewardId = body.Text("id");
        if (rewardId.empty() || rewardId.size() > kMaxRewardId) {
            throw BadRequest("\"id\" must hold 1 to 128 characters");
        }
        if (!Claimable(settings, rewardId)) {
            return HttpReply::Error(404, "REWARD_NOT_FOUND", "There is no such reward to claim");
        }
        if (!games.ClaimReward(*userId, rewardId)) {
            return HttpReply::Error(409, "REWARD_ALREADY_CLAIMED", "This reward was claimed before");
        }
        return HttpReply::Empty(204);
    });
}

}  // namespace server
