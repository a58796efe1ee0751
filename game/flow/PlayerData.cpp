#include "game/flow/PlayerData.h"

#include <algorithm>
#include <filesystem>  // keeping an unreadable file
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/core/Application.h"  // the persistent data folder
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/themes/ThemeDatabase.h"

namespace game {
namespace {

constexpr const char* Tag = "PlayerData";
constexpr const char* DefaultTheme = "Day";
constexpr std::size_t MinMissionCount = 2;

// The least each entry of a counted list takes in the file, so a count can be checked
// against the bytes left before anything is made for it.
constexpr std::size_t StringEntryBytes = 1;
constexpr std::size_t ConsumableEntryBytes = 8;
constexpr std::size_t RetiredEntryBytes = 5;
constexpr std::size_t MissionEntryBytes = 16;

// Amounts wrap like the 32-bit integers they are stored as instead of overflowing.
std::int32_t WrappingAdd(std::int32_t value, std::int32_t delta) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

void Fail(const engine::BinaryReader& reader, const std::string& what) {
    throw engine::BinaryFormatError(what + " before byte " + std::to_string(reader.Position()));
}

std::vector<std::string> ReadStrings(engine::BinaryReader& reader, std::string_view what) {
    std::size_t count = reader.ReadCount(what, StringEntryBytes);
    std::vector<std::string> read;
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        read.push_back(reader.ReadString(what));
    }
    return read;
}

void ReadConsumables(engine::BinaryReader& reader, PlayerData& into) {
    std::size_t count = reader.ReadCount("consumables", ConsumableEntryBytes);
    for (std::size_t i = 0; i < count; ++i) {
        auto type = static_cast<ConsumableType>(reader.ReadInt32("consumable type"));
        std::int32_t amount = reader.ReadInt32("consumable count");
        if (!into.consumables.emplace(type, amount).second) {
            Fail(reader, "consumable type " + std::to_string(static_cast<std::int32_t>(type)) + " repeated");
        }
    }
}

void ReadMissions(engine::BinaryReader& reader, PlayerData& into) {
    std::size_t count = reader.ReadCount("missions", MissionEntryBytes);
    into.missions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t type = reader.ReadInt32("mission type");
        auto mission = MissionBase::GetNewMissionFromType(static_cast<MissionBase::MissionType>(type));
        if (mission == nullptr) {
            Fail(reader, "mission type " + std::to_string(type) + " unknown");
        }
        mission->Deserialize(reader);
        into.missions.push_back(std::move(mission));
    }
}

// Lists of earlier versions that nothing reads any more.
void SkipRetiredList(engine::BinaryReader& reader) {
    std::size_t count = reader.ReadCount("retired list", RetiredEntryBytes);
    for (std::size_t i = 0; i < count; ++i) {
        reader.ReadString("retired entry");
        reader.ReadInt32("retired entry");
    }
}

PlayerData::AdTargetingPreference AdTargetingFromByte(std::uint8_t value) {
    switch (value) {
        case 1:
            return PlayerData::AdTargetingPreference::Deny;
        case 2:
            return PlayerData::AdTargetingPreference::Allow;
        default:
            return PlayerData::AdTargetingPreference::Unknown;
    }
}

// Returns the format version; every version carries this block.
std::int32_t ReadBaseBlock(engine::BinaryReader& reader, PlayerData& into) {
    std::int32_t version = reader.ReadInt32("format version");
    into.wallet.SetCoins(std::max(reader.ReadInt32("coins"), 0));
    ReadConsumables(reader, into);
    into.characters = ReadStrings(reader, "characters");
    into.usedCharacter = reader.ReadInt32("used character");
    into.characterAccessories = ReadStrings(reader, "accessories");
    into.themes = ReadStrings(reader, "themes");
    into.usedTheme = reader.ReadInt32("used theme");
    return version;
}

// Each condition is the range of versions that carried the field.
void ReadVersionedFields(engine::BinaryReader& reader, PlayerData& into, std::int32_t version) {
    if (version >= 2) {
        into.wallet.SetPremia(std::max(reader.ReadInt32("premia"), 0));
    }
    if (version >= 3 && version <= 13) {
        SkipRetiredList(reader);
    }
    if (version == 3) {
        return;
    }
    if (version >= 14) {
        std::string character = reader.ReadString("high-score character");
        into.SetHighScore({std::move(character), reader.ReadInt32("high score")});
    }
    if (version >= 4) {
        ReadMissions(reader, into);
    }
    if (version >= 7 && version <= 13) {
        reader.ReadString("retired text");
    }
    if (version >= 8 && version <= 12) {
        into.SetAcceptedTermsVersion(reader.ReadBool("terms accepted") ? 1 : 0);
    }
    if (version >= 9) {
        into.masterVolume = reader.ReadFloat("master volume");
        into.musicVolume = reader.ReadFloat("music volume");
        into.masterSFXVolume = reader.ReadFloat("effects volume");
    }
    if (version >= 10) {
        into.ftueLevel = reader.ReadInt32("first-use level");
        into.rank = reader.ReadInt32("rank");
    }
    if (version >= 12) {
        into.tutorialDone = reader.ReadBool("tutorial done");
    }
    if (version >= 13) {
        into.SetAdTargeting(AdTargetingFromByte(reader.ReadByte("ad targeting")));
        into.SetAcceptedTermsVersion(reader.ReadInt32("accepted terms version"));
        into.SetUserBirthYear(reader.ReadInt32("birth year"));
    }
    if (version >= 15) {
        into.ShowAds = reader.ReadBool("show ads");
    }
}

void WriteStrings(engine::BinaryWriter& writer, const std::vector<std::string>& strings) {
    writer.WriteInt32(static_cast<std::int32_t>(strings.size()));
    for (const std::string& text : strings) {
        writer.WriteString(text);
    }
}

std::string SaveImage(const PlayerData& profile) {
    engine::BinaryWriter writer;
    writer.WriteInt32(PlayerData::FormatVersion);
    writer.WriteInt32(profile.wallet.Coins());
    writer.WriteInt32(static_cast<std::int32_t>(profile.consumables.size()));
    for (const auto& [type, count] : profile.consumables) {
        writer.WriteInt32(static_cast<std::int32_t>(type));
        writer.WriteInt32(count);
    }
    WriteStrings(writer, profile.characters);
    writer.WriteInt32(profile.usedCharacter);
    WriteStrings(writer, profile.characterAccessories);
    WriteStrings(writer, profile.themes);
    writer.WriteInt32(profile.usedTheme);
    writer.WriteInt32(profile.wallet.Premia());
    writer.WriteString(profile.HighScore().Character.value_or(""));
    writer.WriteInt32(profile.HighScore().Score);
    writer.WriteInt32(static_cast<std::int32_t>(profile.missions.size()));
    for (const auto& mission : profile.missions) {
        writer.WriteInt32(static_cast<std::int32_t>(mission->GetMissionType()));
        mission->Serialize(writer);
    }
    writer.WriteFloat(profile.masterVolume);
    writer.WriteFloat(profile.musicVolume);
    writer.WriteFloat(profile.masterSFXVolume);
    writer.WriteInt32(profile.ftueLevel);
    writer.WriteInt32(profile.rank);
    writer.WriteBool(profile.tutorialDone);
    writer.WriteByte(static_cast<std::uint8_t>(profile.AdTargeting()));
    writer.WriteInt32(profile.AcceptedTermsVersion());
    writer.WriteInt32(profile.UserBirthYear());
    writer.WriteBool(profile.ShowAds);
    return writer.Bytes();
}

// Runs and menus index these lists by the selection, so a selection that fits no entry is
// taken back to the first one, and an empty list gets the starting entry.
void RepairSelection(std::vector<std::string>& owned, std::int32_t& used, const char* starting,
                     const std::string& what) {
    if (owned.empty()) {
        engine::Log::Warning("The profile owns no " + what + "; giving it \"" + starting + "\"", Tag);
        owned.emplace_back(starting);
    }
    if (used < 0 || static_cast<std::size_t>(used) >= owned.size()) {
        engine::Log::Warning("The selected " + what + " " + std::to_string(used) + " is not one of the " +
                                 std::to_string(owned.size()) + " owned; selecting the first",
                             Tag);
        used = 0;
    }
}

}  // namespace

void PlayerData::Create() {
    if (s_Instance == nullptr) {
        s_Instance = std::make_unique<PlayerData>();
        CharacterDatabase::LoadDatabase();
        ThemeDatabase::LoadDatabase();
        s_Instance->saveFile = engine::Application::PersistentDataPath().string() + "/save.bin";
        RemoveStaleTemps(s_Instance->saveFile);
        RemoveStaleTemps(s_Instance->BackupFile());
        if (engine::Files::Exists(s_Instance->saveFile) || engine::Files::Exists(s_Instance->BackupFile())) {
            s_Instance->ReadOrRecover();
        } else {
            StartWithoutSaveFile();
        }
    }
    s_Instance->CheckMissionsCount();
}

// A profile without a file is asked of the game backend once a session exists. Until then the
// player plays a fresh profile, which is not uploaded over a record the backend may hold.
// A fresh profile that could not be written is still the profile: the game starts with it.
void PlayerData::StartWithoutSaveFile() {
    NewSave();
    s_Instance->Fulfilled = true;
    SetUploadHeld(true);
    TryNewFromServer().Forget();
}

// Start-up waits for a loaded profile, which an unreadable file would never give; the file is
// kept aside for inspection and the profile comes from the last good image, else starts as if
// there were none.
void PlayerData::ReadOrRecover() {
    try {
        Read();
        return;
    } catch (const std::exception& error) {
        engine::Log::Error(error.what(), Tag);
    }
    if (engine::Files::Exists(saveFile)) {
        KeepUnreadableFile();
    }
    try {
        ReadFrom(BackupFile());
        engine::Log::Warning("The profile comes from the last good copy, " + BackupFile(), Tag);
        TrySave();
        return;
    } catch (const std::exception& error) {
        engine::Log::Error(error.what(), Tag);
    }
    StartWithoutSaveFile();
}

void PlayerData::KeepUnreadableFile() const {
    std::string error;
    std::optional<std::filesystem::path> kept = engine::Files::KeepAside(saveFile, "unreadable", &error);
    if (!kept) {
        engine::Log::Error("Unable to keep the unreadable save file aside: " + error, Tag);
        return;
    }
    engine::Log::Warning("The unreadable save file is kept as " + kept->string(), Tag);
}

// A save killed before its rename leaves its temp file behind; one per kill would pile up.
void PlayerData::RemoveStaleTemps(const std::string& file) {
    for (const std::filesystem::path& stale : engine::Files::StaleTemps(file)) {
        std::string error;
        if (!engine::Files::Remove(stale, &error)) {
            engine::Log::Warning("Unable to remove a stale temp file: " + error, Tag);
        }
    }
}

void PlayerData::NewSave() {
    if (s_Instance == nullptr) {
        engine::Log::Error("NewSave without a profile; PlayerData::Create comes first", Tag);
        return;
    }
    PlayerData& profile = *s_Instance;
    profile.characters.clear();
    profile.themes.clear();
    profile.missions.clear();
    profile.characterAccessories.clear();
    profile.consumables.clear();
    profile.usedCharacter = 0;
    profile.usedTheme = 0;
    profile.usedAccessory = -1;
    profile.wallet.SetCoins(0);
    profile.wallet.SetPremia(0);
    profile.characters.emplace_back(DEFAULT_CHARACTER);
    profile.themes.emplace_back(DefaultTheme);
    profile.ftueLevel = 0;
    profile.rank = 0;
    profile.CheckMissionsCount();
    profile.ShowAds = true;
    profile.TrySave();
}

void PlayerData::Destroy() {
    s_Instance.reset();
    s_SavesFailed = false;
}

// The image is made once and written twice: to "save.bin", flushed to the disk, then to the
// last good copy without waiting for the disk again. That copy is read only when "save.bin"
// cannot be, and "save.bin" is on the disk before the copy is touched, so a crash that loses
// the copy's write loses nothing.
void PlayerData::Save() const {
    const std::string image = SaveImage(*this);
    std::string error;
    if (!engine::Files::WriteAtomic(saveFile, image, &error)) {
        throw std::runtime_error("Unable to write the save file " + saveFile + ": " + error);
    }
    const std::string backup = BackupFile();
    if (!engine::Files::WriteAtomicUnflushed(backup, image, &error)) {
        throw std::runtime_error("Unable to write the save file " + backup + ": " + error);
    }
}

bool PlayerData::TrySave() const {
    try {
        Save();
    } catch (const std::exception& failure) {
        engine::Log::Error(failure.what(), Tag);
        if (!s_SavesFailed) {
            s_SavesFailed = true;
            engine::Log::Error("Progress cannot be saved: the data folder is not writable", Tag);
            SaveFailing.Invoke();
        }
        return false;
    }
    return true;
}

void PlayerData::Read() { ReadFrom(saveFile); }

// Parsed into a fresh profile first, so a file that fails half-way changes nothing here.
void PlayerData::ReadFrom(const std::string& path) {
    std::optional<std::string> bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        throw std::runtime_error("Unable to read the save file " + path);
    }
    PlayerData parsed;
    try {
        engine::BinaryReader reader(*bytes);
        ReadVersionedFields(reader, parsed, ReadBaseBlock(reader, parsed));
    } catch (const engine::BinaryFormatError& error) {
        throw std::runtime_error("Unable to read the save file " + path + ": " + error.what());
    }
    parsed.RepairSelections();
    parsed.saveFile = std::move(saveFile);
    parsed.usedAccessory = usedAccessory;
    *this = std::move(parsed);
    Fulfilled = true;
}

void PlayerData::RepairSelections() {
    RepairSelection(characters, usedCharacter, DEFAULT_CHARACTER, "character");
    RepairSelection(themes, usedTheme, DefaultTheme, "theme");
}

void PlayerData::Add(ConsumableType type) {
    std::int32_t& count = consumables[type];
    count = WrappingAdd(count, 1);
    TrySave();
}

void PlayerData::Consume(ConsumableType type) {
    auto owned = consumables.find(type);
    if (owned == consumables.end()) {
        return;
    }
    owned->second = WrappingAdd(owned->second, -1);
    if (owned->second == 0) {
        consumables.erase(owned);
    }
    TrySave();
}

void PlayerData::AddCharacter(std::string name) {
    characters.push_back(std::move(name));
}

void PlayerData::AddMission() {
    auto type = static_cast<MissionBase::MissionType>(
        engine::Random::Range(0, static_cast<int>(MissionBase::MissionType::MAX)));
    std::shared_ptr<MissionBase> mission = MissionBase::GetNewMissionFromType(type);
    mission->Created();
    missions.push_back(std::move(mission));
}

void PlayerData::CheckMissionsCount() {
    while (missions.size() < MinMissionCount) {
        AddMission();
    }
}

void PlayerData::ClaimMission(const std::weak_ptr<MissionBase>& mission) {
    // Held while searching, so the address compared is that of a live mission.
    std::shared_ptr<MissionBase> claimed = mission.lock();
    auto found = std::find(missions.begin(), missions.end(), claimed);
    // A second tap on a claimed mission must not pay it twice.
    if (claimed == nullptr || found == missions.end()) {
        engine::Log::Warning("Claim of a mission the profile does not hold; nothing granted", Tag);
        return;
    }
    wallet.SetPremia(WrappingAdd(wallet.Premia(), (*found)->reward));
    missions.erase(found);
    CheckMissionsCount();
    TrySave();
}

bool PlayerData::AnyMissionComplete() const {
    return std::any_of(missions.begin(), missions.end(),
                       [](const std::shared_ptr<MissionBase>& mission) { return mission->isComplete(); });
}

void PlayerData::StartRunMissions(TrackManager& trackManager) {
    for (const auto& mission : missions) {
        mission->RunStart(trackManager);
    }
}

void PlayerData::UpdateMissions(TrackManager& trackManager) {
    for (const auto& mission : missions) {
        mission->Update(trackManager);
    }
}

void PlayerData::UpdateScore(std::int32_t score) {
    if (_highScore.Score >= score) {
        return;
    }
    _highScore = ScoreInfo{SelectedCharacterName(), score};
}

void PlayerData::InsertScore(std::int32_t score) {
    UpdateScore(score);
    SaveToServer();
}

std::optional<std::string> PlayerData::SelectedCharacterName() const {
    if (usedCharacter < 0 || static_cast<std::size_t>(usedCharacter) >= characters.size()) {
        engine::Log::Error("The selected character " + std::to_string(usedCharacter) + " is not one of the " +
                               std::to_string(characters.size()) + " owned; the score keeps no name",
                           Tag);
        return std::nullopt;
    }
    return characters[static_cast<std::size_t>(usedCharacter)];
}

}  // namespace game
