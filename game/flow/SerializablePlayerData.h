#pragma once
// SerializablePlayerData: the profile as the game backend keeps it, one JSON record per account
// under "/v1/profiles". Members are written in this order and under these names; reading
// matches names without regard to case, ignores members it does not know and leaves a missing
// member at the empty record's value. A member of the wrong kind fails the read, so a damaged
// record never reaches the profile.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PlayerData;

class SerializablePlayerData {
public:
    struct SerializableMoney {
        std::int64_t Coins = 0;
        std::int64_t Premia = 0;
    };
    struct SerializableScoreInfo {
        std::optional<std::string> Character;
        double Score = 0.0;
    };
    struct SerializableMission {
        SerializableMission() = default;
        SerializableMission(std::string type, double progress, double max, std::int64_t reward)
            : type(std::move(type)), progress(progress), max(max), reward(reward) {}

        std::string type;
        double progress = 0.0;
        double max = 0.0;
        std::int64_t reward = 0;
    };

    // The empty record: what a read starts from.
    SerializablePlayerData() = default;
    // The profile as it is now, for an upload.
    explicit SerializablePlayerData(const PlayerData& profile);

    std::string ToJson() const;
    // Throws std::runtime_error for a text that is not such a record.
    static SerializablePlayerData FromJson(const std::string& text);

    std::string adTargetingPreference = "Unknown";
    std::int64_t acceptedTermsVersion = 0;
    std::int64_t userBirthYear = 0;
    // Absent when the record holds null there: a fill then fails.
    std::optional<SerializableMoney> wallet = SerializableMoney{};
    // Absent when the record lacks the member: the profile's own stays.
    std::optional<std::map<std::string, std::int64_t>> consumables;
    std::optional<std::vector<std::string>> characters;
    std::int64_t usedCharacter = 0;
    std::int64_t usedAccessory = 0;
    std::optional<std::vector<std::string>> characterAccessories;
    std::optional<std::vector<std::string>> themes;
    std::int64_t usedTheme = 0;
    SerializableScoreInfo highScore;
    std::optional<std::vector<SerializableMission>> missions;
    bool tutorialDone = true;
    double masterVolume = 1.0;
    double musicVolume = 1.0;
    double masterSFXVolume = 1.0;
    std::int64_t ftueLevel = 0;
    std::int64_t rank = 0;
    bool showAds = true;
};

}  // namespace game
