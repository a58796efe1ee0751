#pragma once
// The profile endpoint of the game backend: the account's record, and its replacement by an
// upload. Stateless; failures are thrown as ServerUtils::Send throws them.

#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/flow/SerializablePlayerData.h"

namespace game {

class ProfileClient {
public:
    // No record for this user (an empty answer) is nothing; a record that cannot be read throws.
    engine::Task<std::optional<SerializablePlayerData>> GetServerData(std::string userToken);
    // `json` is the record as it was serialized when the upload was asked for.
    engine::Task<void> SaveData(std::string userToken, std::string json);
};

}  // namespace game
