/*
 * Converts the profile to the backend's JSON text and back, with SerializablePlayerData as the
 * stage in between. Outgoing, the constructor copies a PlayerData and ToJson writes the copy out.
 * Incoming, FromJson parses the text, starts from an empty record and lets the Read helpers
 * overwrite the members they find. The helpers check the kind of each value but not its range or
 * whether a name is known; that is left to the profile when it is filled.
 */
#include "game/flow/SerializablePlayerData.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "game/flow/PlayerData.h"
#include "game/flow/ProfileNames.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Both strings must end together: "Coin" against "Coins" matches for four characters, then fails
// because b still has an "s". The casts to unsigned char are needed because tolower is undefined
// for negative char values other than EOF.
bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

// The member of that name, matched without regard to case; null when missing.
const Json* Find(const Json& object, const char* name) {
    // An exact match wins over a variant in different case. Among variants alone the first in the
    // json type's sorted key order is taken, so "WALLET" comes before "Wallet". The returned
    // pointer refers into the object and lasts only as long as it does.
    auto exact = object.find(name);
    if (exact != object.end()) {
        return &*exact;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameName(it.key(), name)) {
            return &*it;
        }
    }
    return nullptr;
}

// Ends the read of the whole record, as nothing here catches the exception. The message gives the
// member's name and a description of the value found.
[[noreturn]] void WrongKind(const char* name, const Json& value) {
    throw std::runtime_error(std::string("\"") + name + "\" is " + engine::JsonText::Describe(value));
}

// A missing or null member keeps the empty record's value.
template <class T>
void Read(const Json& object, const char* name, T& into) {
    const Json* value = Find(object, name);
    if (value == nullptr || value->is_null()) {
        return;
    }
    // The kind is checked before get, which would otherwise convert between numbers and booleans
    // without complaint. An integer member rejects 3.0, because the parser stores that as a
    // floating-point number, while a double member accepts both 3 and 3.5.
    if constexpr (std::is_same_v<T, bool>) {
        if (!value->is_boolean()) {
            WrongKind(name, *value);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value->is_string()) {
            WrongKind(name, *value);
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!value->is_number_integer()) {
            WrongKind(name, *value);
        }
    } else {
        if (!value->is_number()) {
            WrongKind(name, *value);
        }
    }
    into = value->get<T>();
}

// Keeps absent and empty apart: a missing or null member gives no list, while [] gives a list
// without entries. A single entry that is not a string fails the record, and the message then
// carries the list's name with that entry's description.
std::optional<std::vector<std::string>> ReadTexts(const Json& object, const char* name) {
    const Json* value = Find(object, name);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        WrongKind(name, *value);
    }
    std::vector<std::string> texts;
    for (const Json& entry : *value) {
        if (!entry.is_string()) {
            WrongKind(name, entry);
        }
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

// Missing and null both come back as a null pointer; a caller that must tell them apart has to use
// Find itself, as ReadWallet does.
const Json* ReadObject(const Json& object, const char* name) {
    const Json* value = Find(object, name);
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    if (!value->is_object()) {
        WrongKind(name, *value);
    }
    return value;
}

// Three outcomes: a missing wallet keeps the zero amounts of the empty record, null removes the
// wallet, and an object replaces it. {"Coins":5} gives 5 coins and 0 premia, because money starts
// at zero.
void ReadWallet(const Json& record, SerializablePlayerData& into) {
    const Json* value = Find(record, "wallet");
    if (value == nullptr) {
        return;
    }
    if (value->is_null()) {
        into.wallet.reset();
        return;
    }
    const Json* wallet = ReadObject(record, "wallet");
    SerializablePlayerData::SerializableMoney money;
    Read(*wallet, "Coins", money.Coins);
    Read(*wallet, "Premia", money.Premia);
    into.wallet = money;
}

void ReadConsumables(const Json& record, SerializablePlayerData& into) {
    const Json* consumables = ReadObject(record, "consumables");
    if (consumables == nullptr) {
        return;
    }
    std::map<std::string, std::int64_t> counts;
    // Names are kept exactly as the record spells them, known or not. A null count is an error
    // here, unlike a null member passed to Read, since null is not an integer.
    for (auto it = consumables->begin(); it != consumables->end(); ++it) {
        if (!it->is_number_integer()) {
            WrongKind("consumables", *it);
        }
        counts[it.key()] = it->get<std::int64_t>();
    }
    into.consumables = std::move(counts);
}

void ReadMissions(const Json& record, SerializablePlayerData& into) {
    const Json* value = Find(record, "missions");
    if (value == nullptr || value->is_null()) {
        return;
    }
    if (!value->is_array()) {
        WrongKind("missions", *value);
    }
    std::vector<SerializablePlayerData::SerializableMission> missions;
    for (const Json& entry : *value) {
        if (!entry.is_object()) {
            WrongKind("missions", entry);
        }
        // Each entry starts from defaults, so {"type":"MAX","max":1} becomes a mission with
        // progress 0 and reward 0. Its type is not checked against the known names at this point.
        SerializablePlayerData::SerializableMission mission;
        Read(entry, "type", mission.type);
        Read(entry, "progress", mission.progress);
        Read(entry, "max", mission.max);
        Read(entry, "reward", mission.reward);
        missions.push_back(std::move(mission));
    }
    into.missions = std::move(missions);
}

void ReadHighScore(const Json& record, SerializablePlayerData& into) {
    const Json* score = ReadObject(record, "highScore");
    if (score == nullptr) {
        return;
    }
    // Read goes through a plain string because an optional would land in its last branch, which
    // demands a number. The optional is set only when a value is there, so a null or missing name
    // leaves the character absent.
    std::string character;
    const Json* name = Find(*score, "Character");
    if (name != nullptr && !name->is_null()) {
        Read(*score, "Character", character);
        into.highScore.Character = character;
    }
    Read(*score, "Score", into.highScore.Score);
}

// An absent list is written as [] and therefore reads back as present but empty.
OrderedJson TextList(const std::optional<std::vector<std::string>>& texts) {
    return texts ? OrderedJson(*texts) : OrderedJson::array();
}

}  // namespace

// Consumables and missions are initialized to empty containers, not left absent, because the body
// writes through both optionals. The score passes through float, which holds whole numbers exactly
// only up to 16777216, so 16777217 would be stored as 16777216. usedAccessory is not taken from
// the profile and keeps its default of 0.
SerializablePlayerData::SerializablePlayerData(const PlayerData& profile)
    : adTargetingPreference(ProfileNames::AdTargetingName(profile.AdTargeting())),
      acceptedTermsVersion(profile.AcceptedTermsVersion()),
      userBirthYear(profile.UserBirthYear()),
      wallet(SerializableMoney{profile.wallet.Coins(), profile.wallet.Premia()}),
      consumables(std::map<std::string, std::int64_t>{}),
      characters(profile.characters),
      usedCharacter(profile.usedCharacter),
      characterAccessories(profile.characterAccessories),
      themes(profile.themes),
      usedTheme(profile.usedTheme),
      highScore{profile.HighScore().Character, static_cast<double>(static_cast<float>(profile.HighScore().Score))},
      missions(std::vector<SerializableMission>{}),
      tutorialDone(profile.tutorialDone),
      masterVolume(profile.masterVolume),
      musicVolume(profile.musicVolume),
      masterSFXVolume(profile.masterSFXVolume),
      ftueLevel(profile.ftueLevel),
      rank(profile.rank),
      showAds(profile.ShowAds) {
    for (const auto& [type, count] : profile.consumables) {
        // A type without a name has no key to be stored under, so its count is left out.
        if (const char* name = ProfileNames::ConsumableName(type)) {
            (*consumables)[name] = count;
        }
    }
    for (const std::shared_ptr<MissionBase>& mission : profile.missions) {
        if (mission == nullptr) {
            continue;
        }
        missions->emplace_back(ProfileNames::MissionName(mission->GetMissionType()), mission->progress, mission->max,
                               mission->reward);
    }
}

// The order of the assignments is the order of the members in the text, since ordered_json keeps
// insertion order; moving a line changes the output. dump throws if a string is not valid UTF-8.
std::string SerializablePlayerData::ToJson() const {
    OrderedJson json;
    json["adTargetingPreference"] = adTargetingPreference;
    json["acceptedTermsVersion"] = acceptedTermsVersion;
    json["userBirthYear"] = userBirthYear;
    if (wallet) {
        json["wallet"] = OrderedJson{{"Coins", wallet->Coins}, {"Premia", wallet->Premia}};
    } else {
        // Written as null rather than left out: ReadWallet turns null back into an absent wallet,
        // whereas a missing member would come back as zero amounts.
        json["wallet"] = nullptr;
    }
    // Set to an object first, so that an absent or empty map is written as {} and not as null.
    json["consumables"] = OrderedJson::object();
    if (consumables) {
        for (const auto& [name, count] : *consumables) {
            json["consumables"][name] = count;
        }
    }
    json["characters"] = TextList(characters);
    json["usedCharacter"] = usedCharacter;
    json["usedAccessory"] = usedAccessory;
    json["characterAccessories"] = TextList(characterAccessories);
    json["themes"] = TextList(themes);
    json["usedTheme"] = usedTheme;
    // The cast limits the value to float precision, but JSON numbers are held as double, so the
    // text shows the widened float: 0.1 would appear as 0.10000000149011612. The other casts below
    // act the same way.
    json["highScore"] =
        OrderedJson{{"Character", highScore.Character ? OrderedJson(*highScore.Character) : OrderedJson(nullptr)},
                    {"Score", static_cast<float>(highScore.Score)}};
    json["missions"] = OrderedJson::array();
    if (missions) {
        for (const SerializableMission& mission : *missions) {
            json["missions"].push_back(OrderedJson{{"type", mission.type},
                                                   {"progress", static_cast<float>(mission.progress)},
                                                   {"max", static_cast<float>(mission.max)},
                                                   {"reward", mission.reward}});
        }
    }
    json["tutorialDone"] = tutorialDone;
    json["masterVolume"] = static_cast<float>(masterVolume);
    json["musicVolume"] = static_cast<float>(musicVolume);
    json["masterSFXVolume"] = static_cast<float>(masterSFXVolume);
    json["ftueLevel"] = ftueLevel;
    json["rank"] = rank;
    json["showAds"] = showAds;
    return json.dump();
}

SerializablePlayerData SerializablePlayerData::FromJson(const std::string& text) {
    std::string error;
    std::optional<Json> json = engine::JsonText::Parse(text, engine::JsonText::MaxDepth(), &error);
    if (!json) {
        throw std::runtime_error("The profile record is not JSON: " + error);
    }
    if (!json->is_object()) {
        throw std::runtime_error("The profile record is " + engine::JsonText::Describe(*json));
    }
    const Json& record = *json;
    // Filled locally and returned only after every read has succeeded, so a wrong kind in the last
    // member still leaves the caller without a half-read record.
    SerializablePlayerData data;
    Read(record, "adTargetingPreference", data.adTargetingPreference);
    Read(record, "acceptedTermsVersion", data.acceptedTermsVersion);
    Read(record, "userBirthYear", data.userBirthYear);
    ReadWallet(record, data);
    ReadConsumables(record, data);
    data.characters = ReadTexts(record, "characters");
    Read(record, "usedCharacter", data.usedCharacter);
    Read(record, "usedAccessory", data.usedAccessory);
    data.characterAccessories = ReadTexts(record, "characterAccessories");
    data.themes = ReadTexts(record, "themes");
    Read(record, "usedTheme", data.usedTheme);
    ReadHighScore(record, data);
    ReadMissions(record, data);
    // When the member is missing the default of true stands, so an account without it counts as
    // having finished the tutorial.
    Read(record, "tutorialDone", data.tutorialDone);
    Read(record, "masterVolume", data.masterVolume);
    Read(record, "musicVolume", data.musicVolume);
    Read(record, "masterSFXVolume", data.masterSFXVolume);
    Read(record, "ftueLevel", data.ftueLevel);
    Read(record, "rank", data.rank);
    Read(record, "showAds", data.showAds);
    return data;
}

}  // namespace game
