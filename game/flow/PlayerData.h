#pragma once
// PlayerData: the one process-wide player profile, made once by Create and kept for the
// whole process. Game parts change its public fields directly and call TrySave when a change
// must reach the save file; only Add, Consume, ClaimMission and NewSave save by themselves.
//
// The save file, "save.bin" in the persistent data folder, is a little-endian image that
// carries its format version first. Save always writes FormatVersion; Read takes every
// version from 1 up, a newer one as the newest it knows.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/flow/Money.h"
#include "game/runner/consumables/ConsumableType.h"
#include "game/runner/missions/MissionBase.h"

namespace game {

class TrackManager;
class UserSession;
class SerializablePlayerData;
class ProfileClient;

class PlayerData {
public:
    enum class AdTargetingPreference : std::int32_t { Unknown = 0, Deny = 1, Allow = 2 };

    struct ScoreInfo {
        // None until a score is made; a score read from the file always has a name, "" at least.
        std::optional<std::string> Character;
        std::int32_t Score = 0;

        bool operator==(const ScoreInfo&) const = default;
    };

    static constexpr const char* DEFAULT_CHARACTER = "AdminDefaultArmorName";
    static constexpr std::int32_t FormatVersion = 15;

    static PlayerData* instance() { return s_Instance.get(); }
    // Makes the profile when there is none yet and loads it; every call tops the missions up.
    static void Create();
    // Resets the profile to a fresh one and saves it. Tutorial, high score, volumes and the
    // consent answers are kept.
    static void NewSave();
    // Drops the profile (tests).
    static void Destroy();

    // Profile sync with the game backend (PlayerData.ServerSync.cpp). TryNewFromServer waits
    // for a session, then fills the profile from the account's record; with no record it
    // uploads the fresh profile, and after a failed read it keeps the profile and holds its
    // uploads until a read finds there is no record. Sets Fulfilled.
    static engine::Task<void> TryNewFromServer();
    // After a login: the record wins when its tutorial is done, else a finished local profile
    // is uploaded. A failure is logged and thrown.
    static engine::Task<void> SyncWithServer(std::shared_ptr<const UserSession> session);
    // Uploads the profile as it is now, fire and forget; failures are logged.
    void SaveToServer();
    // Copies the record in whole and saves; throws std::runtime_error, the profile unchanged,
    // for a record that is not sound (an index out of range, a negative count, no wallet).
    void FillWithServerData(const SerializablePlayerData& record);
    // Set while the profile was made on this install without the account's record having been
    // read: uploads wait until a read finds there is none. Kept in the preferences.
    static bool UploadHeld();

    // Rewrites the whole file; throws std::runtime_error when it cannot, the profile unchanged.
    // Game code saves through TrySave, which holds the policy for a failure.
    void Save() const;
    // Every save of the game goes through here: a failure is logged once, at Error with the
    // tag "PlayerData" and its reason, and answered with false; the profile stays in memory
    // and the next save writes all of it.
    bool TrySave() const;
    // Throws std::runtime_error for a file that cannot be read whole; the profile is then
    // left exactly as it was. On success the profile is Fulfilled.
    void Read();

    // Each save also writes its image here, so a save file damaged on the disk falls back to
    // the last image known good rather than to a fresh profile.
    std::string BackupFile() const { return saveFile + ".last"; }
    // A save of this process failed: the player was told once that progress cannot be kept,
    // and a headless run ends with a failure status.
    static bool SavesFailed() { return s_SavesFailed; }
    // Raised at the first failed save of the process, for the screen that tells the player.
    static inline engine::Event<> SaveFailing;

    void Add(ConsumableType type);
    // Does nothing, and does not save, for a type that is not owned.
    void Consume(ConsumableType type);
    void AddCharacter(std::string name);
    void AddMission();
    void CheckMissionsCount();
    // Grants the reward of a mission of this profile, removes it and tops the list up. A weak
    // handle, not an address: a claimed mission is freed and its replacement may be built in
    // the same memory, but a handle held since before the claim never names the replacement,
    // so claiming again through it grants nothing.
    void ClaimMission(const std::weak_ptr<MissionBase>& mission);
    bool AnyMissionComplete() const;
    void StartRunMissions(TrackManager& trackManager);
    void UpdateMissions(TrackManager& trackManager);
    // Only a strictly better score replaces the high score.
    void UpdateScore(std::int32_t score);
    void InsertScore(std::int32_t score);

    AdTargetingPreference AdTargeting() const { return _adTargeting; }
    void SetAdTargeting(AdTargetingPreference value) { _adTargeting = value; }
    std::int32_t AcceptedTermsVersion() const { return _acceptedTermsVersion; }
    void SetAcceptedTermsVersion(std::int32_t value) { _acceptedTermsVersion = value; }
    std::int32_t UserBirthYear() const { return _userBirthYear; }
    void SetUserBirthYear(std::int32_t value) { _userBirthYear = value; }
    const ScoreInfo& HighScore() const { return _highScore; }
    void SetHighScore(ScoreInfo value) { _highScore = std::move(value); }

    std::string saveFile;
    Money wallet;
    std::map<ConsumableType, std::int32_t> consumables;
    std::vector<std::string> characters;
    std::int32_t usedCharacter = 0;
    // Not stored: every start begins with no accessory.
    std::int32_t usedAccessory = -1;
    std::vector<std::string> characterAccessories;
    std::vector<std::string> themes;
    std::int32_t usedTheme = 0;
    std::vector<std::shared_ptr<MissionBase>> missions;
    bool tutorialDone = false;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float masterSFXVolume = 1.0f;
    std::int32_t ftueLevel = 0;
    std::int32_t rank = 0;
    // Loaded from the file or made fresh; start-up waits for it.
    bool Fulfilled = false;
    bool ShowAds = true;

private:
    static void StartWithoutSaveFile();
    static void SetUploadHeld(bool held);
    static engine::Task<void> Upload(std::string userToken, std::string json);
    static engine::Task<void> UploadOnce(std::string userToken, std::string json);
    static ProfileClient& Client();
    void ReadOrRecover();
    void ReadFrom(const std::string& path);
    void KeepUnreadableFile() const;
    static void RemoveStaleTemps(const std::string& file);
    void RepairSelections();
    std::optional<std::string> SelectedCharacterName() const;

    AdTargetingPreference _adTargeting = AdTargetingPreference::Unknown;
    std::int32_t _acceptedTermsVersion = 0;
    std::int32_t _userBirthYear = 0;
    ScoreInfo _highScore;

    static inline std::unique_ptr<PlayerData> s_Instance;
    static inline bool s_SavesFailed = false;
};

}  // namespace game
