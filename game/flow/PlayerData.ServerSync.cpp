// PlayerData's sync with the game backend: the account's record read into the profile, and the
// profile uploaded. Main thread only; the routines resume on later frames, so each one checks
// that the profile still exists after every wait.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "account/game/AuthenticationController.h"
#include "account/game/UserSession.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/tasks/Awaitables.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/ProfileClient.h"
#include "game/flow/ProfileNames.h"
#include "game/flow/SerializablePlayerData.h"
#include "game/flow/states/LoadoutState.h"

namespace game {
namespace {

constexpr const char* Tag = "PlayerData";
// The hold lives in the preferences, not in the save image, so NewSave leaves it as it was.
constexpr const char* UploadHeldKey = "ProfileUploadHeld";
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// One upload at a time, and only the newest waits: the server stores records in the order they
// arrive, so two in flight could leave the older record over the newer one.
struct PendingUpload {
    // The token is kept beside the JSON, so a waiting upload goes to the account it was made for
    // even if the session changes meanwhile.
    std::string userToken;
    std::string json;
};
bool s_Uploading = false;
std::optional<PendingUpload> s_NextUpload;

// Held by the routine that uploads; a routine dropped mid-wait (the engine stopping) lets go too.
struct UploadTurn {
    UploadTurn() { s_Uploading = true; }
    ~UploadTurn() {
        s_Uploading = false;
        // The slot is already empty when the upload loop ends normally. After a routine is dropped
        // mid-wait, a leftover would otherwise be sent by the next turn, after that turn's newer
        // record.
        s_NextUpload.reset();
    }
    // A copy's destructor would clear the flag while the original's upload is still in flight.
    UploadTurn(const UploadTurn&) = delete;
    UploadTurn& operator=(const UploadTurn&) = delete;
};

// The throw leaves FillWithServerData before it has changed the profile, and is caught by the
// routine that fetched the record.
[[noreturn]] void Unsound(const std::string& what) {
    throw std::runtime_error("The server's profile record is not sound: " + what);
}

// Takes 64 bits so that an oversized number is still visible here: 2147483647 passes, while
// 2147483648 and -1 throw instead of being narrowed.
std::int32_t Count(std::int64_t value, const std::string& what) {
    if (value < 0 || value > Int32Max) {
        Unsound(what + " " + std::to_string(value) + " is not a count");
    }
    return static_cast<std::int32_t>(value);
}

// With 3 entries, 0 to 2 pass and 3 throws. With an empty list no index passes, so the record is
// rejected.
std::int32_t Index(std::int64_t value, std::size_t size, const std::string& what) {
    if (value < 0 || static_cast<std::uint64_t>(value) >= size) {
        Unsound(what + " " + std::to_string(value) + " is not one of the " + std::to_string(size) + " owned");
    }
    return static_cast<std::int32_t>(value);
}

float Amount(double value, const std::string& what) {
    // The range is checked before the cast because converting a double beyond float's range is
    // undefined. NaN would pass both comparisons, so isfinite has to catch it.
    if (!std::isfinite(value) || value < 0.0 || value > std::numeric_limits<float>::max()) {
        Unsound(what + " is not an amount");
    }
    return static_cast<float>(value);
}

// Halves go to the even neighbour, as the record's float score was rounded when it was kept.
std::int32_t Score(double value) {
    // Rounding comes before the range check, as it can carry a value over the edge: 2147483647.5
    // becomes 2147483648 and is refused. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > static_cast<double>(Int32Max)) {
        Unsound("the high score is outside the 32-bit range");
    }
    return static_cast<std::int32_t>(rounded);
}

void RefreshMenu() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // The cast gives null when there is no top state or it is another one; nothing is refreshed
    // then.
    if (auto* loadout = dynamic_cast<LoadoutState*>(manager->TopState())) {
        loadout->Refresh();
    }
}

// Throws rather than returning an empty token, so SaveToServer cannot go on to an upload without a
// session.
std::string TokenOfSession() {
    AuthenticationController* controller = AuthenticationController::Instance();
    if (controller == nullptr || !controller->HasSession()) {
        throw std::runtime_error("There is no session to upload the profile with");
    }
    return controller->Session()->UserToken();
}

}  // namespace

ProfileClient& PlayerData::Client() {
    static ProfileClient client;
    return client;
}

bool PlayerData::UploadHeld() {
    return engine::Preferences::GetInt(UploadHeldKey, 0) != 0;
}

// An unchanged value returns early and spares a write of the preferences. A failed write is only
// logged, so callers carry on.
void PlayerData::SetUploadHeld(bool held) {
    if (UploadHeld() == held) {
        return;
    }
    engine::Preferences::SetInt(UploadHeldKey, held ? 1 : 0);
    if (!engine::Preferences::Save()) {
        engine::Log::Warning("The profile's upload hold was not saved", Tag);
    }
}

// Works in two passes: each checked value goes into a scratch profile, then the members are copied
// over. A throw in the first pass leaves the player's profile untouched.
void PlayerData::FillWithServerData(const SerializablePlayerData& record) {
    engine::Log::Info("filling with server data", Tag);
    if (!record.wallet) {
        Unsound("the wallet is null");
    }
    PlayerData next;
    next.wallet.SetCoins(Count(record.wallet->Coins, "the coins"));
    next.wallet.SetPremia(Count(record.wallet->Premia, "the premia"));
    // A null list in the record keeps the local one, while a present but empty list replaces it.
    // The lists below follow the same rule.
    next.consumables = consumables;
    if (record.consumables) {
        next.consumables.clear();
        for (const auto& [name, count] : *record.consumables) {
            // A name this build does not know is skipped before its count is looked at, so it
            // cannot fail the whole record.
            if (std::optional<ConsumableType> type = ProfileNames::ConsumableFromName(name)) {
                next.consumables[*type] = Count(count, "the count of " + name);
            }
        }
    }
    next.characters = record.characters.value_or(characters);
    next.characterAccessories = record.characterAccessories.value_or(characterAccessories);
    next.themes = record.themes.value_or(themes);
    // The index is checked against the merged list, not the record's own. If the record's
    // characters are null and the profile owns 2, then 0 and 1 pass.
    next.usedCharacter = Index(record.usedCharacter, next.characters.size(), "the used character");
    next.usedTheme = Index(record.usedTheme, next.themes.size(), "the used theme");
    next._highScore = ScoreInfo{record.highScore.Character, Score(record.highScore.Score)};
    next.missions = missions;
    if (record.missions) {
        next.missions.clear();
        for (const SerializablePlayerData::SerializableMission& entry : *record.missions) {
            std::optional<MissionBase::MissionType> type = ProfileNames::MissionFromName(entry.type);
            if (!type) {
                continue;
            }
            std::shared_ptr<MissionBase> mission = MissionBase::GetNewMissionFromType(*type);
            mission->progress = Amount(entry.progress, "a mission's progress");
            mission->max = Amount(entry.max, "a mission's target");
            mission->reward = Count(entry.reward, "a mission's reward");
            next.missions.push_back(std::move(mission));
        }
    }
    next._acceptedTermsVersion = Count(record.acceptedTermsVersion, "the accepted terms version");
    next._userBirthYear = Count(record.userBirthYear, "the birth year");
    next.masterVolume = Amount(record.masterVolume, "the master volume");
    next.musicVolume = Amount(record.musicVolume, "the music volume");
    next.masterSFXVolume = Amount(record.masterSFXVolume, "the effects volume");
    next.ftueLevel = Count(record.ftueLevel, "the first-use level");
    next.rank = Count(record.rank, "the rank");

    // Sound as a whole: only now does the profile change.
    wallet = next.wallet;
    consumables = std::move(next.consumables);
    characters = std::move(next.characters);
    characterAccessories = std::move(next.characterAccessories);
    themes = std::move(next.themes);
    usedCharacter = next.usedCharacter;
    usedTheme = next.usedTheme;
    _highScore = std::move(next._highScore);
    missions = std::move(next.missions);
    _acceptedTermsVersion = next._acceptedTermsVersion;
    _userBirthYear = next._userBirthYear;
    masterVolume = next.masterVolume;
    musicVolume = next.musicVolume;
    masterSFXVolume = next.masterSFXVolume;
    ftueLevel = next.ftueLevel;
    rank = next.rank;
    tutorialDone = record.tutorialDone;
    _adTargeting = ProfileNames::AdTargetingFromName(record.adTargetingPreference);
    ShowAds = record.showAds;
    // TrySave logs a failed write instead of throwing it, so the callers do not mistake a full
    // disk for an unsound record.
    TrySave();
}

// Waits for a session, then ends in one of three ways: the record is filled in, the account has
// none and the local profile is uploaded, or the read failed and uploads are held.
engine::Task<void> PlayerData::TryNewFromServer() {
    std::function<bool()> hasSession = [] {
        AuthenticationController* controller = AuthenticationController::Running();
        return controller != nullptr && controller->HasSession();
    };
    co_await engine::WaitUntil(hasSession);
    std::string token = AuthenticationController::Running()->Session()->UserToken();
    std::optional<SerializablePlayerData> record;
    std::exception_ptr failure;
    try {
        record = co_await Client().GetServerData(token);
        if (record && s_Instance) {
            // An unsound record throws from here into the same handler as a failed request, and so
            // is treated as a failed read.
            s_Instance->FillWithServerData(*record);
            RefreshMenu();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (s_Instance == nullptr) {
        co_return;
    }
    if (failure) {
        engine::Log::Warning("Failed reading from server, will read from file", Tag);
        engine::Log::Exception(failure, {}, Tag);
        // A profile made on this install stays the player's; any other starts anew.
        if (!UploadHeld()) {
            NewSave();
        }
        // After a failed read the account may still have a record, so later uploads must ask
        // before they overwrite it.
        SetUploadHeld(true);
    } else if (!record) {
        engine::Log::Info("The account has no profile on the server; uploading a new one", Tag);
        if (!UploadHeld()) {
            NewSave();
        }
        // Cleared before the upload starts; otherwise UploadOnce would ask the server again for
        // the record just found to be absent.
        SetUploadHeld(false);
        s_Instance->SaveToServer();
    } else {
        SetUploadHeld(false);
    }
    // Reached on all three outcomes, so whatever waits for the profile is not stuck after a failed
    // read.
    s_Instance->Fulfilled = true;
}

// The session is taken by value, so the routine's own share keeps it alive across the wait. Unlike
// TryNewFromServer, this one rethrows failures for its caller to act on.
engine::Task<void> PlayerData::SyncWithServer(std::shared_ptr<const UserSession> session) {
    std::exception_ptr failure;
    try {
        if (session == nullptr) {
            throw std::runtime_error("There is no session to sync the profile with");
        }
        std::optional<SerializablePlayerData> record = co_await Client().GetServerData(session->UserToken());
        if (s_Instance == nullptr) {
            throw std::runtime_error("The profile is gone");
        }
        // A finished tutorial marks a profile worth keeping. The server's wins if both are
        // finished; a finished local one replaces an unfinished or absent record; if neither is,
        // nothing changes and the hold stays as it was.
        if (record && record->tutorialDone) {
            engine::Log::Info("Existing data from server found, filling", Tag);
            s_Instance->FillWithServerData(*record);
            SetUploadHeld(false);
            RefreshMenu();
        } else if (s_Instance->tutorialDone) {
            engine::Log::Info("Saving data to new server account", Tag);
            // The hold must go first: a held upload is refused when the account has any record,
            // which here would include the unfinished one being replaced.
            SetUploadHeld(false);
            // Uses the token of the session passed in, not the controller's current one. The
            // upload is not awaited, so its failure does not fail the sync.
            Upload(session->UserToken(), SerializablePlayerData(*s_Instance).ToJson()).Forget();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Warning("Failed reading existing from server, will have to sign out", Tag);
        engine::Log::Exception(failure, {}, Tag);
        std::rethrow_exception(failure);
    }
}

void PlayerData::SaveToServer() {
    std::string token;
    try {
        token = TokenOfSession();
    } catch (const std::exception& error) {
        // Playing offline is no fault of the game's.
        engine::Log::Warning(std::string("The profile was not uploaded: ") + error.what(), Tag);
        return;
    }
    // The JSON is made at the call, so changes to the profile while the upload waits are not part
    // of it.
    Upload(std::move(token), SerializablePlayerData(*this).ToJson()).Forget();
}

// If B and then C arrive while A is being sent, C takes B's place in the slot and the server
// receives A, then C.
engine::Task<void> PlayerData::Upload(std::string userToken, std::string json) {
    if (s_Uploading) {
        s_NextUpload = PendingUpload{std::move(userToken), std::move(json)};
        // The caller's task completes here although nothing has been sent yet; the routine holding
        // the turn will send it.
        co_return;
    }
    UploadTurn turn;
    PendingUpload upload{std::move(userToken), std::move(json)};
    while (true) {
        // UploadOnce keeps its failures to itself, so a failed upload does not stop the loop from
        // sending the waiting one.
        co_await UploadOnce(std::move(upload.userToken), std::move(upload.json));
        // There is no wait between finding the slot empty and giving up the turn, so on the main
        // thread no upload can slip in and be lost.
        if (!s_NextUpload) {
            break;
        }
        upload = std::move(*s_NextUpload);
        // Moving the value out leaves the optional engaged. Without the reset the loop would run
        // again with moved-from strings.
        s_NextUpload.reset();
    }
}

// Held uploads ask first whether the account has a record; only none lets this one go.
engine::Task<void> PlayerData::UploadOnce(std::string userToken, std::string json) {
    std::exception_ptr failure;
    try {
        bool send = true;
        if (UploadHeld()) {
            // The token is not moved here, since SaveData below still needs it.
            std::optional<SerializablePlayerData> record = co_await Client().GetServerData(userToken);
            send = !record;
            if (send) {
                // Let go only once the server has answered that there is no record. If the request
                // throws, the hold stays and nothing is sent.
                SetUploadHeld(false);
            } else {
                // The hold stays on in this case, so the next upload asks again.
                engine::Log::Warning("The account has a profile on the server; the local one is not uploaded over it",
                                     Tag);
            }
        }
        if (send) {
            co_await Client().SaveData(std::move(userToken), std::move(json));
        }
    } catch (...) {
        // Caught here because uploads are started without anyone awaiting them; logging is the
        // only report of a failure.
        failure = std::current_exception();
    }
    if (failure) {
        engine::Log::Exception(failure, "The profile upload failed", Tag);
    }
}

}  // namespace game
