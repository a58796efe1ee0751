// Answers the lobby client: POST "/lobby/allocation" with {"userToken",
// "gameServerProtocolVersion", optionally "destinationUserId" or "destinationRoomId",
// "isPrivate": "True" or "False"} allocates the caller to the one local game server. A refusal
// is a 200 answer with "successful" false and the "failureReason" the client knows; an unknown
// user token is 401 with the error record.
#include <optional>

#include "server/AccountStore.h"
#include "server/JsonBody.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerSettings.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

Json Allocation(bool successful, const std::string& failureReason, const std::string& failureDescription) {
    Json answer;
    answer["successful"] = successful;
    answer["failureReason"] = failureReason;
    answer["failureDescription"] = failureDescription;
    return answer;
}

HttpReply Allocate(AccountStore& accounts, const ServerSettings& settings, const HttpRequest& request) {
    JsonBody body = JsonBody::Parse(request.body);
    std::optional<std::string> userId = accounts.UserForToken(body.Text("userToken"));
    std::string protocol = body.Text("gameServerProtocolVersion");
    std::string isPrivate = body.Text("isPrivate");
    if (isPrivate != "True" && isPrivate != "False") {
        throw BadRequest("\"isPrivate\" must be \"True\" or \"False\"");
    }
    std::string destinationUser = body.OptionalText("destinationUserId");
    body.OptionalText("destinationRoomId");
    if (!userId) {
        return HttpReply::Error(401, "UNAUTHORIZED", "The user token is not valid");
    }
    if (protocol != settings.lobbyProtocolVersion) {
        return HttpReply::Json(200, Allocation(false, "GAME_SERVER_PROTOCOL_VERSION_MISMATCH",
                                               "This lobby speaks " + settings.lobbyProtocolVersion));
    }
    if (!destinationUser.empty() && !accounts.HasLiveSession(destinationUser)) {
        return HttpReply::Json(200, Allocation(false, "ANCHOR_USER_UNAVAILABLE", "The user is not online"));
    }
    Json answer = Allocation(true, "", "");
    answer["gameServerId"] = "local-game-server";
    answer["gameServerAddress"] = settings.gameServerAddress;
    answer["gameServerPort"] = settings.gameServerPort;
    answer["gameServerUdpPort"] = settings.gameServerUdpPort;
    answer["gameServerEngine"] = "tessaly";
    answer["gameServerType"] = "runner";
    answer["gameServerOwnerId"] = destinationUser.empty() ? *userId : destinationUser;
    return HttpReply::Json(200, answer);
}

}  // namespace

void AddLobbyRoutes(Router& router, AccountStore& accounts, const ServerSettings& settings) {
    router.Add("POST", "/lobby/allocation",
               [&accounts, &settings](const HttpRequest& request) { return Allocate(accounts, settings, request); });
}

}  // namespace server
