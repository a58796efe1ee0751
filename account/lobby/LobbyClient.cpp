/*
 * Sends an allocation request to the lobby and turns the reply into a PlayerAllocationResponse or
 * an exception. AllocatePlayer takes its body from AllocationBody, awaits the request, then checks
 * the transport, the HTTP status and the reply's own success flag, in that order, so that only a
 * 2xx body is parsed. A refusal inside a 2xx reply is thrown as PlayerAllocationException with a
 * text chosen by MessageFor. Failures reach the caller through the awaited task, not through a
 * return value.
 */
#include "account/lobby/LobbyClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/web/WebRequest.h"

namespace account {
namespace {

constexpr const char* kTag = "LobbyClient";

}  // namespace

// A missing member takes the default given here and an unlisted one is ignored, so "{}" reads as
// an unsuccessful allocation with port 0. A member that is present but null is not missing: it
// throws like one of a wrong type.
PlayerAllocationResponse PlayerAllocationResponse::CreateFromJSON(const std::string& jsonString) {
    nlohmann::json json = nlohmann::json::parse(jsonString);
    PlayerAllocationResponse answer;
    answer.successful = json.value("successful", false);
    answer.failureReason = json.value("failureReason", "");
    answer.failureDescription = json.value("failureDescription", "");
    answer.gameServerId = json.value("gameServerId", "");
    answer.gameServerAddress = json.value("gameServerAddress", "");
    answer.gameServerPort = json.value("gameServerPort", 0);
    answer.gameServerUdpPort = json.value("gameServerUdpPort", 0);
    answer.gameServerEngine = json.value("gameServerEngine", "");
    answer.gameServerType = json.value("gameServerType", "");
    answer.gameServerOwnerId = json.value("gameServerOwnerId", "");
    return answer;
}

// Only the translated message and the requested destination are kept; the lobby's raw reason and
// description do not travel with the exception.
PlayerAllocationException::PlayerAllocationException(const PlayerAllocationResponse& playerAllocation,
                                                     std::string roomId, bool isPrivate)
    : std::runtime_error(MessageFor(playerAllocation.failureReason)),
      _roomId(std::move(roomId)),
      _isPrivate(isPrivate) {}

// The comparison is exact, case included. A reason not listed here, or an empty one, gives
// "Unknown error", so a new lobby reason needs its own branch to be told apart.
std::string PlayerAllocationException::MessageFor(const std::string& failureReason) {
    if (failureReason == "GAME_SERVER_PROTOCOL_VERSION_MISMATCH") {
        return "Protocol mismatch";
    }
    if (failureReason == "NO_AVAILABLE_SLOT") {
        return "No slot available";
    }
    if (failureReason == "ANCHOR_USER_UNAVAILABLE") {
        return "Cannot connect to destination user (are they online?)";
    }
    if (failureReason == "ANCHOR_USER_SERVER_UNAVAILABLE") {
        return "Destination user's server is full or unavailable";
    }
    return "Unknown error";
}

// The host is read once, so a later change of the setting does not reach a client that already
// exists.
LobbyClient::LobbyClient() : _lobbyHost(engine::Settings::GetString("lobby.host")) {}

std::string LobbyClient::AllocationBody(const std::string& userToken, const std::string& userId,
                                        const std::string& roomId, bool isPrivate) const {
    // ordered_json writes members in the order they are added, where plain nlohmann::json would
    // sort them by name; the tests compare the body as exact text.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["userToken"] = userToken;
    body["gameServerProtocolVersion"] = _serverProtocol;
    if (!userId.empty()) {
        body["destinationUserId"] = userId;
    } else if (!roomId.empty()) {
        body["destinationRoomId"] = roomId;
    }
    // Sent as the words "True" and "False" and not as JSON booleans, which keeps every value in
    // the body a string.
    body["isPrivate"] = isPrivate ? "True" : "False";
    // dump() escapes quotes and control characters in the values, and throws when a value is not
    // valid UTF-8.
    return body.dump();
}

// The parameters are taken by value so that the coroutine owns them: `roomId` and `isPrivate` are
// needed again after the await, when the caller's own strings may be gone.
engine::Task<PlayerAllocationResponse> LobbyClient::AllocatePlayer(std::string userToken, std::string userId,
                                                                   std::string roomId, bool isPrivate) {
    engine::WebRequest request = engine::WebRequest::Post(_lobbyHost + "/lobby/allocation",
                                                          AllocationBody(userToken, userId, roomId, isPrivate));
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetTimeout(kTimeoutSeconds);
    engine::WebResponse response = co_await request.Send();
    // Has to come before the status checks, since without a reply there is no HTTP status to
    // judge. Status() is then 0, which tells this case from an HTTP error.
    if (response.IsTransportFailure()) {
        throw LobbyWebRequestException("Cannot connect to destination host", 0);
    }
    // A 404, for example, gives the message "HTTP/1.1 404" and Status() 404.
    if (response.status >= 400) {
        throw LobbyWebRequestException("HTTP/1.1 " + std::to_string(response.status),
                                       static_cast<long>(response.status));
    }
    // What is left outside 2xx is a status below 400, such as 302. It is thrown as a plain
    // runtime_error, so a handler for LobbyWebRequestException does not catch it.
    if (response.status < 200 || response.status > 299) {
        throw std::runtime_error("failed to allocate: Unknown error");
    }
    // A body that is not valid JSON throws here, and that exception also leaves through the task.
    PlayerAllocationResponse allocation = PlayerAllocationResponse::CreateFromJSON(response.body);
    if (!allocation.successful) {
        throw PlayerAllocationException(allocation, roomId, isPrivate);
    }
    engine::Log::Info("Server IP: " + allocation.gameServerAddress + ":" + std::to_string(allocation.gameServerPort) +
                          " - " + std::to_string(allocation.gameServerUdpPort) + " - " + allocation.gameServerEngine +
                          " - " + allocation.gameServerType,
                      kTag);
    engine::Log::Info("Server ID: " + allocation.gameServerId, kTag);
    co_return allocation;
}

}  // namespace account
