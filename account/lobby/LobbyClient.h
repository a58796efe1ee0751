#pragma once
// Asks the lobby service to place the player on a game server, with a friend or in a room.
// The lobby's address is the setting "lobby.host".

#include <stdexcept>
#include <string>

#include "account/lobby/PlayerAllocationResponse.h"
#include "engine/tasks/Task.h"

namespace account {

// A lobby that did not answer, or answered with an HTTP error status.
class LobbyWebRequestException : public std::runtime_error {
public:
    LobbyWebRequestException(const std::string& message, long status) : std::runtime_error(message), _status(status) {}
    long Status() const { return _status; }

private:
    long _status = 0;
};

// A refused allocation; the message says why, by the lobby's failure reason.
class PlayerAllocationException : public std::runtime_error {
public:
    PlayerAllocationException(const PlayerAllocationResponse& playerAllocation, std::string roomId, bool isPrivate);

    const std::string& RoomId() const { return _roomId; }
    bool IsPrivate() const { return _isPrivate; }

    static std::string MessageFor(const std::string& failureReason);

private:
    std::string _roomId;
    bool _isPrivate = false;
};

class LobbyClient {
public:
    static constexpr double kTimeoutSeconds = 10.0;

    LobbyClient();

    // A user id wins over a room id; with neither the player goes anywhere.
    engine::Task<PlayerAllocationResponse> AllocatePlayer(std::string userToken, std::string userId, std::string roomId,
                                                          bool isPrivate);

    // The body as sent: one JSON object, every value a JSON string.
    std::string AllocationBody(const std::string& userToken, const std::string& userId, const std::string& roomId,
                               bool isPrivate) const;

private:
    std::string _lobbyHost;
    std::string _serverProtocol = "0.0.1";
};

}  // namespace account
