#pragma once
// The lobby's answer to an allocation, read by member name.

#include <string>

namespace account {

struct PlayerAllocationResponse {
    bool successful = false;
    std::string failureReason;
    std::string failureDescription;
    std::string gameServerId;
    std::string gameServerAddress;
    int gameServerPort = 0;
    int gameServerUdpPort = 0;
    std::string gameServerEngine;
    std::string gameServerType;
    std::string gameServerOwnerId;

    // Throws nlohmann::json::exception when the text is not JSON or a member has another type.
    static PlayerAllocationResponse CreateFromJSON(const std::string& jsonString);
};

}  // namespace account
