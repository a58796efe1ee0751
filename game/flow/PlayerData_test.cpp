/*
 * Checks how the profile is laid out in its file, loaded, recovered and changed, through the real
 * file system in a folder supplied by the fixture. Byte images built by hand go to save.bin, a
 * profile reads them, and its fields are compared one by one or as a single text. Many tests use
 * separate profile objects that merely share the file path; those that go through Create work on
 * the process-wide one, which the fixture drops after the test. Tests that expect a failure also
 * compare the profile before and after, because a failed read must leave it unchanged.
 */
#include "game/flow/PlayerData.h"

#include <gtest/gtest.h>

#include <bit>  // std::bit_cast
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>  // getpid
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "game/flow/states/ProfileSaving.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using MissionType = MissionBase::MissionType;

// Writes the save file's encodings by hand, apart from the code under test.
struct Bytes {
    // Holds the image built so far. The writers append to it and return the object, so a whole
    // file can be written as one chain in field order.
    std::string data;

    // Appends four bytes, lowest first, whatever the byte order of the host: 15 becomes 0F 00 00
    // 00. The cast to unsigned keeps the shifts on plain bits, so -1 becomes FF FF FF FF.
    Bytes& Int(std::int32_t value) {
        auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    // Stores the bit pattern rather than a converted number, so 1.0f is written as 00 00 80 3F.
    Bytes& Float(float value) { return Int(std::bit_cast<std::int32_t>(value)); }
    Bytes& Byte(std::uint8_t value) {
        data.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& Bool(bool value) { return Byte(value ? 1 : 0); }
    // Writes the length in bytes before the text, seven bits at a time, low bits first, with the
    // high bit set while more length bytes follow. A length of 200 gives C8 01: 200 & 0x7F is
    // 0x48, plus 0x80 is 0xC8, and 200 >> 7 leaves 1. Lengths below 128 take a single byte, and an
    // empty text is just one zero byte.
    Bytes& Str(std::string_view text) {
        std::size_t length = text.size();
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        data.append(text);
        return *this;
    }
    // Writes the number of texts first, so an empty list is four zero bytes, the same as Int(0).
    // Some fixtures use Int(0) for an empty list for that reason.
    Bytes& Strings(const std::vector<std::string>& texts) {
        Int(static_cast<std::int32_t>(texts.size()));
        for (const std::string& text : texts) {
            Str(text);
        }
        return *this;
    }
    // One mission takes 16 bytes. The type goes out as a plain number with no check, which lets a
    // test write the out-of-range type MAX.
    Bytes& Mission(MissionType type, float progress, float max, std::int32_t reward) {
        return Int(static_cast<std::int32_t>(type)).Float(progress).Float(max).Int(reward);
    }
};

// Every field the file holds, and the two it does not, as one comparable text.
std::string Describe(const PlayerData& p) {
    // The text leaves out saveFile, so profiles that differ only in their path compare equal.
    // Floats print with the stream's default six significant digits, so the values used in tests
    // should differ within those digits.
    std::ostringstream out;
    out << "coins=" << p.wallet.Coins() << " premia=" << p.wallet.Premia() << " consumables=";
    for (const auto& [type, count] : p.consumables) {
        out << static_cast<int>(type) << ":" << count << ",";
    }
    out << " characters=";
    for (const auto& name : p.characters) {
        out << name << ",";
    }
    out << " used=" << p.usedCharacter << " accessories=";
    for (const auto& name : p.characterAccessories) {
        out << name << ",";
    }
    out << " themes=";
    for (const auto& name : p.themes) {
        out << name << ",";
    }
    // The marker keeps a missing name apart from an empty one. That difference shows after a save,
    // where a missing name comes back as "".
    out << " usedTheme=" << p.usedTheme << " high=" << p.HighScore().Character.value_or("<none>") << "/"
        << p.HighScore().Score << " missions=";
    for (const auto& m : p.missions) {
        out << static_cast<int>(m->GetMissionType()) << ":" << m->progress << "/" << m->max << "/" << m->reward << ",";
    }
    out << " volumes=" << p.masterVolume << "," << p.musicVolume << "," << p.masterSFXVolume << " ftue=" << p.ftueLevel
        << " rank=" << p.rank << " tutorial=" << p.tutorialDone << " ad=" << static_cast<int>(p.AdTargeting())
        << " terms=" << p.AcceptedTermsVersion() << " birth=" << p.UserBirthYear() << " showAds=" << p.ShowAds
        << " accessory=" << p.usedAccessory << " fulfilled=" << p.Fulfilled;
    return out.str();
}

// Overwrites whatever numbers the new mission starts with, so the expected values depend only on
// the arguments.
std::shared_ptr<MissionBase> MakeMission(MissionType type, float progress, float max, std::int32_t reward) {
    auto mission = MissionBase::GetNewMissionFromType(type);
    mission->progress = progress;
    mission->max = max;
    mission->reward = reward;
    return mission;
}

// A profile with every stored field away from its constructor value.
void FillRich(PlayerData& p) {
    p.wallet.SetCoins(1234);
    p.wallet.SetPremia(56);
    p.consumables = {{ConsumableType::COIN_MAG, 3}, {ConsumableType::FLY, 1}};
    p.characters = {"AdminDefaultArmorName", "Ninja"};
    p.usedCharacter = 1;
    // The 200-byte name needs a two-byte length prefix, so a round trip also covers the multi-byte
    // form of the length.
    p.characterAccessories = {"Hat", std::string(200, 'a')};
    p.themes = {"Day", "Night"};
    p.usedTheme = 1;
    p.SetHighScore({"Ninja", 98765});
    // The profile may already hold missions, as it does after Create, so the list is emptied
    // before the five known ones go in.
    p.missions.clear();
    p.missions.push_back(MakeMission(MissionType::SINGLE_RUN, 250.5f, 500, 1));
    p.missions.push_back(MakeMission(MissionType::PICKUP, 10, 2000, 2));
    p.missions.push_back(MakeMission(MissionType::OBSTACLE_JUMP, 75, 75, 3));
    p.missions.push_back(MakeMission(MissionType::SLIDING, 0.25f, 150, 4));
    // Progress beyond the target, 4 of 3, must be stored as it stands and not cut to the target.
    p.missions.push_back(MakeMission(MissionType::MULTIPLIER, 4, 3, 1));
    p.masterVolume = 0.5f;
    p.musicVolume = 0.25f;
    p.masterSFXVolume = 0.0f;
    p.ftueLevel = 2;
    p.rank = 7;
    p.tutorialDone = true;
    p.SetAdTargeting(PlayerData::AdTargetingPreference::Allow);
    p.SetAcceptedTermsVersion(3);
    p.SetUserBirthYear(1990);
    p.ShowAds = false;
}

// Gives each test the save path and helpers for writing and reading the file by hand. Assertions
// inside the helpers return from the helper only, so a test goes on after one fails there.
class PlayerDataTest : public testsupport::EngineTest {
protected:
    // The singleton is static and would otherwise carry its state into the next test. This
    // destructor runs before that of the base fixture, so the profile goes first.
    ~PlayerDataTest() override { PlayerData::Destroy(); }

    std::string SavePath() const { return (DataDir() / "save.bin").string(); }
    // A plain write of a new file: fixtures need no crash safety, and both synced writes and
    // truncating a file with data (which some file systems flush) make hundreds of them slow.
    void WriteSave(const std::string& bytes) const {
        std::filesystem::remove(SavePath());
        std::ofstream out(SavePath(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    // A missing file yields a marker text instead of an error, so tests can compare against it to
    // ask whether a save has happened.
    std::string ReadSave() const { return engine::Files::ReadAll(SavePath()).value_or("<missing>"); }

    // A profile apart from the singleton that reads the test's save file.
    PlayerData Reader() const {
        // Only the path is set, so the profile starts with its constructor values: no characters,
        // themes or missions, and Fulfilled false. Despite the helper's name, tests also save
        // through such profiles.
        PlayerData profile;
        profile.saveFile = SavePath();
        return profile;
    }
};

TEST_F(PlayerDataTest, AFreshProfileIsSavedInTheCurrentLayout) {
    // Missions are drawn at random; the fixed seed makes the run repeatable.
    engine::Random::InitState(7);
    PlayerData::Create();
    PlayerData& p = *PlayerData::instance();
    ASSERT_TRUE(p.Fulfilled);
    ASSERT_EQ(p.missions.size(), 2U);

    Bytes expected;
    // Version, coins, consumable count, characters, used character, accessory count, themes and
    // used theme, in file order.
    expected.Int(15).Int(0).Int(0).Strings({"AdminDefaultArmorName"}).Int(0).Int(0).Strings({"Day"}).Int(0);
    // Premium currency, then the high score as name and points, then the mission count. A fresh
    // profile has no high-score name, and the file holds "" for it.
    expected.Int(0).Str("").Int(0).Int(2);
    // Targets and rewards are taken from the profile because they come from the random draw.
    // Progress is written as 0, since a new mission must start there.
    for (const auto& m : p.missions) {
        EXPECT_EQ(m->progress, 0.0f);
        expected.Mission(m->GetMissionType(), 0, m->max, m->reward);
    }
    // Three volumes, ftue level, rank, tutorial flag, ad-targeting byte, terms version, birth year
    // and the ads flag end the file.
    expected.Float(1).Float(1).Float(1).Int(0).Int(0).Bool(false).Byte(0).Int(0).Int(0).Bool(true);
    EXPECT_EQ(ReadSave(), expected.data);
    // Checks the start of the image against literal bytes, so a mistake in the hand-written
    // encoder cannot hide: version 15, coins 0, no consumables, one character, and the name length
    // 0x15, which is 21. The explicit size 17 is needed because the literal contains zero bytes.
    EXPECT_EQ(expected.data.substr(0, 17), std::string("\x0F\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0\x15", 17));

    PlayerData back = Reader();
    back.Read();
    EXPECT_EQ(back.HighScore().Character, "");
    EXPECT_EQ(back.usedAccessory, -1);
    // The saved profile still has no name in its high score while the one read back has "".
    // Setting it to "" here removes that one expected difference before the comparison.
    p.SetHighScore({"", 0});
    EXPECT_EQ(Describe(back), Describe(p));
}

// Which fields a file of a version carries, after the block every version starts with.
struct VersionCase {
    // Written to the file as it stands, so rows can also carry numbers below 1 or above
    // FormatVersion.
    std::int32_t version;
    bool premia, retiredList, highScore, missions, retiredText, termsBool, volumes, ftueRank, tutorial, consent,
        showAds;
};

// Rows -4 and 0 expect the same fields as version 1, and row 16 the same as 15. Version 13
// replaces the terms flag with the consent block; version 14 drops the retired list and text and
// adds the high score. Other tests pick the version 3 row as kVersions[4], so a row inserted above
// it would change what they test.
const VersionCase kVersions[] = {
    // clang-format off
    //  v   premia retired high  missions text  terms  volumes ftue  tutorial consent showAds
    {-4,    false, false,  false, false,  false, false, false,  false, false,  false,  false},
    {0,     false, false,  false, false,  false, false, false,  false, false,  false,  false},
    {1,     false, false,  false, false,  false, false, false,  false, false,  false,  false},
    {2,     true,  false,  false, false,  false, false, false,  false, false,  false,  false},
    {3,     true,  true,   false, false,  false, false, false,  false, false,  false,  false},
    {4,     true,  true,   false, true,   false, false, false,  false, false,  false,  false},
    {6,     true,  true,   false, true,   false, false, false,  false, false,  false,  false},
    {7,     true,  true,   false, true,   true,  false, false,  false, false,  false,  false},
    {8,     true,  true,   false, true,   true,  true,  false,  false, false,  false,  false},
    {9,     true,  true,   false, true,   true,  true,  true,   false, false,  false,  false},
    {10,    true,  true,   false, true,   true,  true,  true,   true,  false,  false,  false},
    {11,    true,  true,   false, true,   true,  true,  true,   true,  false,  false,  false},
    {12,    true,  true,   false, true,   true,  true,  true,   true,  true,   false,  false},
    {13,    true,  true,   false, true,   true,  false, true,   true,  true,   true,   false},
    {14,    true,  false,  true,  true,   false, false, true,   true,  true,   true,   false},
    {15,    true,  false,  true,  true,   false, false, true,   true,  true,   true,   true},
    {16,    true,  false,  true,  true,   false, false, true,   true,  true,   true,   true},
    // clang-format on
};

// Builds the file that a row describes, with the conditions in the order the fields stand in the
// file, so they cannot be reordered freely. The values differ from the constructor's, which makes
// a field that was skipped on reading show up.
std::string FileOf(const VersionCase& c) {
    Bytes b;
    b.Int(c.version).Int(120).Int(1).Int(static_cast<std::int32_t>(ConsumableType::FLY)).Int(2);
    b.Strings({"AdminDefaultArmorName", "Ninja"}).Int(1).Strings({"Hat"}).Strings({"Day", "Night"}).Int(1);
    if (c.premia) b.Int(9);
    // Two entries of text and number that the reader has to step over although no profile field
    // receives them. If it took the wrong length here, the fields after it would be read from the
    // wrong place.
    if (c.retiredList) b.Int(2).Str("old").Int(4).Str("older").Int(5);
    if (c.highScore) b.Str("Ninja").Int(4321);
    if (c.missions) b.Int(1).Mission(MissionType::SLIDING, 12.5f, 75, 3);
    if (c.retiredText) b.Str("retired");
    if (c.termsBool) b.Bool(true);
    if (c.volumes) b.Float(0.25f).Float(0.5f).Float(0.75f);
    if (c.ftueRank) b.Int(2).Int(6);
    if (c.tutorial) b.Bool(true);
    // Ad targeting 1 is Deny, followed by terms version 3 and birth year 1987.
    if (c.consent) b.Byte(1).Int(3).Int(1987);
    if (c.showAds) b.Bool(false);
    return b.data;
}

// Where the row says a version lacks a field, the constructor value is expected instead, such as
// 1.0 for the volumes.
void ExpectReadAs(const PlayerData& p, const VersionCase& c) {
    EXPECT_EQ(p.wallet.Coins(), 120);
    EXPECT_EQ(p.consumables, (std::map<ConsumableType, std::int32_t>{{ConsumableType::FLY, 2}}));
    EXPECT_EQ(p.characters, (std::vector<std::string>{"AdminDefaultArmorName", "Ninja"}));
    EXPECT_EQ(p.usedCharacter, 1);
    EXPECT_EQ(p.characterAccessories, std::vector<std::string>{"Hat"});
    EXPECT_EQ(p.themes, (std::vector<std::string>{"Day", "Night"}));
    EXPECT_EQ(p.usedTheme, 1);
    EXPECT_EQ(p.wallet.Premia(), c.premia ? 9 : 0);
    EXPECT_EQ(p.HighScore(), (c.highScore ? PlayerData::ScoreInfo{"Ninja", 4321} : PlayerData::ScoreInfo{}));
    // The size must hold before the first mission is touched below, hence an assertion that leaves
    // the function.
    ASSERT_EQ(p.missions.size(), c.missions ? 1U : 0U);
    if (c.missions) {
        EXPECT_EQ(p.missions[0]->GetMissionType(), MissionType::SLIDING);
        EXPECT_EQ(p.missions[0]->progress, 12.5f);
        EXPECT_EQ(p.missions[0]->max, 75.0f);
        EXPECT_EQ(p.missions[0]->reward, 3);
    }
    // The consent block stores the accepted version itself, here 3. The older yes/no flag counts
    // as version 1 when set, so rows 8 to 12 expect 1, and rows with neither expect 0.
    EXPECT_EQ(p.AcceptedTermsVersion(), c.consent ? 3 : (c.termsBool ? 1 : 0));
    EXPECT_EQ(p.masterVolume, c.volumes ? 0.25f : 1.0f);
    EXPECT_EQ(p.musicVolume, c.volumes ? 0.5f : 1.0f);
    EXPECT_EQ(p.masterSFXVolume, c.volumes ? 0.75f : 1.0f);
    EXPECT_EQ(p.ftueLevel, c.ftueRank ? 2 : 0);
    EXPECT_EQ(p.rank, c.ftueRank ? 6 : 0);
    EXPECT_EQ(p.tutorialDone, c.tutorial);
    EXPECT_EQ(p.AdTargeting(),
              c.consent ? PlayerData::AdTargetingPreference::Deny : PlayerData::AdTargetingPreference::Unknown);
    EXPECT_EQ(p.UserBirthYear(), c.consent ? 1987 : 0);
    // The fixture stores false where the field exists; files without it leave the default of true.
    EXPECT_EQ(p.ShowAds, !c.showAds);
    EXPECT_TRUE(p.Fulfilled);
}

// Each fixture ends right after its version's last field, so reading one field too many fails.
TEST_F(PlayerDataTest, EveryVersionReadsExactlyTheFieldsItCarries) {
    for (const VersionCase& c : kVersions) {
        // Adds the version to failure messages, which would otherwise point at the same helper
        // lines for all rows.
        SCOPED_TRACE("version " + std::to_string(c.version));
        WriteSave(FileOf(c));
        PlayerData p = Reader();
        ASSERT_NO_THROW(p.Read());
        ExpectReadAs(p, c);
    }
}

TEST_F(PlayerDataTest, ARoundTripKeepsEveryStoredField) {
    PlayerData saved = Reader();
    FillRich(saved);
    saved.Save();

    PlayerData back = Reader();
    back.Read();
    // Fulfilled is not in the file: Read sets it, while a profile that was only filled and saved
    // still has it false. It is set here so that the texts can match.
    saved.Fulfilled = true;
    EXPECT_EQ(Describe(back), Describe(saved));

    // A missing name is written as "", so it cannot come back as missing. The target already holds
    // Ninja's score, so the read must also replace older values.
    saved.SetHighScore({std::nullopt, 0});
    saved.Save();
    back.Read();
    EXPECT_EQ(back.HighScore(), (PlayerData::ScoreInfo{"", 0}));
}

TEST_F(PlayerDataTest, StoredValuesOutsideTheirRangeReadAsTheSafeOnes) {
    PlayerData p = Reader();
    p.wallet.SetCoins(-5);
    p.wallet.SetPremia(-7);
    // The setter accepts a negative balance and Save writes it as it is; the limit to 0 is applied
    // only on reading.
    EXPECT_EQ(p.wallet.Coins(), -5);
    // With one character and one theme owned, index 0 fits both lists and the read has no
    // selection to repair.
    p.characters = {"AdminDefaultArmorName"};
    p.themes = {"Day"};
    p.Save();
    std::string image = ReadSave();
    // Counting back from the end: ads flag 1 byte, birth year 4, terms version 4, then the ad byte
    // itself, 10 in all. The value 7 lies outside the enum's 0 to 2. Adding a field at the end of
    // the format moves this offset.
    image[image.size() - 10] = 7;  // the ad-targeting byte
    WriteSave(image);

    p.Read();
    EXPECT_EQ(p.wallet.Coins(), 0);
    EXPECT_EQ(p.wallet.Premia(), 0);
    EXPECT_EQ(p.AdTargeting(), PlayerData::AdTargetingPreference::Unknown);
}

TEST_F(PlayerDataTest, BytesAfterTheLastFieldAreIgnoredAndASaveLeavesNone) {
    PlayerData p = Reader();
    FillRich(p);
    p.Save();
    std::size_t withConsumables = ReadSave().size();
    p.consumables.clear();
    p.Save();
    // Each consumable takes 8 bytes, a type and a count, so dropping two shortens the file by 16.
    // A save that wrote over the old bytes without cutting the file would keep the old size.
    EXPECT_EQ(ReadSave().size(), withConsumables - 16);

    // Four number bytes and the eight letters of "trailing" make the 12; the size is given because
    // the literal has zero bytes in it.
    WriteSave(ReadSave() + std::string("\x05\x00\x00\x00trailing", 12));
    PlayerData back = Reader();
    back.Read();
    p.Fulfilled = true;
    EXPECT_EQ(Describe(back), Describe(p));

    // A version-3 file stops before the missions, whatever follows.
    WriteSave(FileOf(kVersions[4]) + Bytes().Int(1).Int(99).data);
    // The profile still holds five missions from the previous read, so an empty list also shows
    // that a read of an older version clears what the file does not carry.
    back.Read();
    EXPECT_TRUE(back.missions.empty());
}

TEST_F(PlayerDataTest, EveryTruncationFailsAndLeavesTheProfileAsItWas) {
    PlayerData full = Reader();
    FillRich(full);
    full.Save();
    const std::string image = ReadSave();

    PlayerData p = Reader();
    // Values unlike both the defaults and the image make a read that fills in part of the profile
    // before failing visible.
    p.wallet.SetCoins(3);
    p.characters = {"Before"};
    const std::string before = Describe(p);
    // Goes from an empty file to one byte short of the whole, which cuts inside numbers, texts and
    // counts alike. The full length is left out because it reads without error.
    for (std::size_t length = 0; length < image.size(); ++length) {
        WriteSave(image.substr(0, length));
        EXPECT_THROW(p.Read(), std::runtime_error) << "length " << length;
        // Stops at the first change, since the profile would differ from the text for the
        // remaining lengths too.
        ASSERT_EQ(Describe(p), before) << "length " << length;
    }
}

TEST_F(PlayerDataTest, DamagedContentFailsWithTheProfileUnchanged) {
    // Starts a version 15 file with 0 coins and the given consumable count; the entries themselves
    // are up to the case.
    auto base = [](std::int32_t consumables) {
        return Bytes().Int(15).Int(0).Int(consumables);
    };
    struct Case {
        const char* name;
        std::string bytes;
        // A part of the exception's message, so a case passes only if the read failed for the
        // intended cause and not, say, by running out of bytes.
        const char* reason;
    };
    // The first case lists type 1 twice, with counts 1 and 2. The second claims 2147483647 entries
    // in a file that ends right after the count. The last two pad with empty fields up to one
    // mission whose type lies just above or just below the known range.
    const Case cases[] = {
        {"repeated consumable", base(2).Int(1).Int(1).Int(1).Int(2).data, "consumable type 1 repeated"},
        {"count past the bytes left", base(0x7FFFFFFF).data, "exceeds"},
        {"mission of type MAX",
         base(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Str("").Int(0).Int(1).Mission(MissionType::MAX, 0, 1, 1).data,
         "mission type 5 unknown"},
        {"mission of type -1",
         base(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Str("").Int(0).Int(1).Int(-1).Float(0).Float(1).Int(1).data,
         "mission type -1 unknown"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        WriteSave(c.bytes);
        PlayerData p = Reader();
        const std::string before = Describe(p);
        // A try block is used because the message has to be examined. A read that wrongly succeeds
        // is recorded without leaving the loop, so the other cases still run.
        try {
            p.Read();
            ADD_FAILURE() << c.name << ": read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_EQ(Describe(p), before) << c.name;
    }
}

TEST_F(PlayerDataTest, SelectionsThatFitNoOwnedEntryAreRepaired) {
    struct Case {
        std::vector<std::string> characters;
        std::int32_t usedCharacter;
        std::vector<std::string> themes;
        std::int32_t usedTheme;
        std::vector<std::string> wantCharacters;
        std::int32_t wantUsedCharacter;
        std::vector<std::string> wantThemes;
        std::int32_t wantUsedTheme;
        // Filling an empty list and resetting an index count as separate warnings. In the last
        // case both come from the characters: the empty list gets its default, then index 3 does
        // not fit the one entry. The theme "Night" at index 0 needs nothing.
        int warnings;
    };
    const Case cases[] = {
        {{"A", "B"}, 1, {"Day", "Night"}, 1, {"A", "B"}, 1, {"Day", "Night"}, 1, 0},
        {{"A", "B"}, 2, {"Day"}, 0, {"A", "B"}, 0, {"Day"}, 0, 1},
        {{"A"}, -1, {"Day", "Night"}, 5, {"A"}, 0, {"Day", "Night"}, 0, 2},
        {{}, 0, {}, 0, {"AdminDefaultArmorName"}, 0, {"Day"}, 0, 2},
        {{}, 3, {"Night"}, 0, {"AdminDefaultArmorName"}, 0, {"Night"}, 0, 2},
    };
    for (const Case& c : cases) {
        Bytes b;
        // Version 1 is the shortest layout and ends after the used theme, so the file holds little
        // beyond what is being tested.
        b.Int(1).Int(0).Int(0).Strings(c.characters).Int(c.usedCharacter).Int(0).Strings(c.themes).Int(c.usedTheme);
        WriteSave(b.data);
        // Created anew for each case, so the count covers that case's read alone.
        engine::LogCapture log;
        PlayerData p = Reader();
        p.Read();
        EXPECT_EQ(p.characters, c.wantCharacters);
        EXPECT_EQ(p.usedCharacter, c.wantUsedCharacter);
        EXPECT_EQ(p.themes, c.wantThemes);
        EXPECT_EQ(p.usedTheme, c.wantUsedTheme);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[PlayerData]"), c.warnings);
    }
}

TEST_F(PlayerDataTest, CreateWithoutAFileStartsAFreshSavedProfileOnce) {
    PlayerData::Create();
    PlayerData* first = PlayerData::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Fulfilled);
    EXPECT_EQ(first->saveFile, SavePath());
    EXPECT_EQ(first->characters, std::vector<std::string>{"AdminDefaultArmorName"});
    EXPECT_EQ(first->themes, std::vector<std::string>{"Day"});
    EXPECT_EQ(first->missions.size(), 2U);
    EXPECT_NE(ReadSave(), "<missing>");

    // Removes a mission by hand so that the second Create has something to top up, while the
    // unchanged pointer shows that no new profile was made.
    first->missions.pop_back();
    PlayerData::Create();
    EXPECT_EQ(PlayerData::instance(), first);
    EXPECT_EQ(first->missions.size(), 2U);
}

TEST_F(PlayerDataTest, CreateReadsAnOldFileAndTopsItsMissionsUp) {
    WriteSave(FileOf(kVersions[4]));  // version 3: no missions
    PlayerData::Create();
    PlayerData& p = *PlayerData::instance();
    EXPECT_TRUE(p.Fulfilled);
    // The 9 comes from the file; a fresh profile would have 0, so this tells an upgrade from a
    // restart.
    EXPECT_EQ(p.wallet.Premia(), 9);
    EXPECT_EQ(p.missions.size(), 2U);
}

// Collects the contents of the files set aside. They are found by prefix because the rest of the
// name varies, and sorted because a directory is listed in no fixed order.
std::vector<std::string> KeptSaves(const std::filesystem::path& folder) {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("save.bin.unreadable-")) {
            kept.push_back(engine::Files::ReadAll(entry.path()).value_or(""));
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST_F(PlayerDataTest, AnUnreadableFileIsKeptAsideAndTheProfileStartsFresh) {
    // Both texts fail early: four letters are taken as the version, and fewer than four bytes are
    // left for the coins. The second round checks that a later damaged file gets a name of its
    // own.
    for (const std::string garbage : {"first", "second"}) {
        PlayerData::Destroy();
        // The first round's fresh save also left a good backup image. With it in place, the second
        // round would recover from that instead of starting fresh.
        std::filesystem::remove(DataDir() / "save.bin.last");
        WriteSave(garbage);
        engine::LogCapture log;
        PlayerData::Create();
        EXPECT_TRUE(PlayerData::instance()->Fulfilled);
        EXPECT_EQ(PlayerData::instance()->characters, std::vector<std::string>{"AdminDefaultArmorName"});
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to read the save file " + SavePath() + ":"), 1);
        EXPECT_TRUE(log.Contains("kept as " + SavePath() + ".unreadable-"));
        // Reads the file through another profile to show that the fresh one was saved over the
        // damaged file.
        PlayerData back = Reader();
        back.Read();
        EXPECT_EQ(back.characters, std::vector<std::string>{"AdminDefaultArmorName"});
    }
    EXPECT_EQ(KeptSaves(DataDir()), (std::vector<std::string>{"first", "second"})) << "none replaces another";
}

// A save file damaged on the disk falls back to the last good image, not to 0 coins.
TEST_F(PlayerDataTest, ADamagedSaveFallsBackToTheLastGoodImage) {
    PlayerData good = Reader();
    FillRich(good);
    good.Save();
    const std::string image = ReadSave();
    struct Case {
        const char* name;
        std::optional<std::string> save;  // nothing: no save.bin
        std::optional<std::string> last;  // nothing: no save.bin.last
        // 1234 means the backup image was used, 0 that a fresh profile was started.
        std::int32_t coins;
        // The number of files set aside: one when save.bin was there but could not be read, none
        // when it was missing. The torn backup in the last case is not counted, as only the save
        // file is set aside.
        std::size_t kept;
    };
    const Case cases[] = {
        {"torn save, good copy", image.substr(0, image.size() / 2), image, 1234, 1},
        {"empty save, good copy", std::string(), image, 1234, 1},
        {"no save, good copy", std::nullopt, image, 1234, 0},
        {"torn save, no copy", image.substr(0, 9), std::nullopt, 0, 1},
        {"torn save, torn copy", image.substr(0, 9), image.substr(0, 20), 0, 1},
    };
    for (const Case& c : cases) {
        PlayerData::Destroy();
        // Clears the save, the backup and the files set aside by the previous case, which would
        // otherwise change both the recovery and the count.
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            std::filesystem::remove(entry.path());
        }
        // An absent value leaves no file at all, while an empty string writes a file of no bytes.
        // The second is treated as damaged and set aside, the first is not.
        if (c.save) {
            WriteSave(*c.save);
        }
        if (c.last) {
            ASSERT_TRUE(engine::Files::WriteAtomic(DataDir() / "save.bin.last", *c.last));
        }
        PlayerData::Create();
        EXPECT_TRUE(PlayerData::instance()->Fulfilled) << c.name;
        EXPECT_EQ(PlayerData::instance()->wallet.Coins(), c.coins) << c.name;
        EXPECT_EQ(KeptSaves(DataDir()).size(), c.kept) << c.name;
        // Recovery must also rewrite save.bin, so a plain read with no fallback has to succeed
        // now.
        PlayerData back = Reader();
        ASSERT_NO_THROW(back.Read()) << c.name << ": the save file is whole again";
        EXPECT_EQ(back.wallet.Coins(), c.coins) << c.name;
    }
}

// Every killed save leaves its temp file; start-up clears those of processes that are gone.
TEST_F(PlayerDataTest, CreateRemovesTheTempFilesOfKilledSaves) {
    // The name carries this process's own id, which is certainly running, so the clean-up has to
    // leave the file alone.
    const std::string own = ".tmp-" + std::to_string(::getpid()) + "-7";
    // The ids are far above those Linux hands out, so no such process exists. One name belongs to
    // the save file and one to its backup, because both are written through temp files.
    const std::vector<std::string> stale = {"save.bin.tmp-999999999-0", "save.bin.last.tmp-999999998-3"};
    for (const std::string& name : stale) {
        ASSERT_TRUE(engine::Files::WriteAtomic(DataDir() / name, "half"));
    }
    ASSERT_TRUE(engine::Files::WriteAtomic(DataDir() / ("save.bin" + own), "being written"));
    // Has a dead id but another base name: the clean-up must match the save's own names and not
    // just the temp suffix.
    ASSERT_TRUE(engine::Files::WriteAtomic(DataDir() / "other.tmp-999999999-0", "not ours"));
    PlayerData::Create();
    for (const std::string& name : stale) {
        EXPECT_FALSE(engine::Files::Exists(DataDir() / name)) << name;
    }
    EXPECT_TRUE(engine::Files::Exists(DataDir() / ("save.bin" + own))) << "a live process may still write it";
    EXPECT_TRUE(engine::Files::Exists(DataDir() / "other.tmp-999999999-0"));
}

TEST_F(PlayerDataTest, NewSaveResetsTheProgressButNotTheSettingsOrConsent) {
    PlayerData::Create();
    // The reference is used again after NewSave, so the reset has to happen in the same object and
    // not in a new one.
    PlayerData& p = *PlayerData::instance();
    // Moves the stored fields off their defaults first, so a field that NewSave forgot to reset,
    // or reset by mistake, shows below.
    FillRich(p);
    PlayerData::NewSave();
    EXPECT_EQ(p.wallet.Coins(), 0);
    EXPECT_EQ(p.wallet.Premia(), 0);
    EXPECT_TRUE(p.consumables.empty());
    EXPECT_EQ(p.characters, std::vector<std::string>{"AdminDefaultArmorName"});
    EXPECT_TRUE(p.characterAccessories.empty());
    EXPECT_EQ(p.themes, std::vector<std::string>{"Day"});
    EXPECT_EQ(p.usedCharacter, 0);
    EXPECT_EQ(p.usedTheme, 0);
    EXPECT_EQ(p.missions.size(), 2U);
    EXPECT_EQ(p.ftueLevel, 0);
    EXPECT_EQ(p.rank, 0);
    EXPECT_TRUE(p.ShowAds);
    EXPECT_TRUE(p.tutorialDone);
    EXPECT_EQ(p.HighScore(), (PlayerData::ScoreInfo{"Ninja", 98765}));
    EXPECT_EQ(p.masterVolume, 0.5f);
    EXPECT_EQ(p.AdTargeting(), PlayerData::AdTargetingPreference::Allow);
    EXPECT_EQ(p.UserBirthYear(), 1990);

    // Comparing with the file shows that NewSave saved the reset profile itself, without a call to
    // TrySave here.
    PlayerData back = Reader();
    back.Read();
    p.Fulfilled = true;
    EXPECT_EQ(Describe(back), Describe(p));
}

TEST_F(PlayerDataTest, ASaveThatCannotBeWrittenFailsAndKeepsTheOldFile) {
    PlayerData p = Reader();
    p.Save();
    const std::string old = ReadSave();
    p.wallet.SetCoins(10);
    ASSERT_TRUE(engine::Files::WriteAtomic(DataDir() / "plain", "a file, not a folder"));
    // A path that runs through a regular file cannot be created, so the write fails whatever the
    // permissions are.
    p.saveFile = (DataDir() / "plain" / "save.bin").string();
    EXPECT_THROW(p.Save(), std::runtime_error);
    EXPECT_EQ(p.wallet.Coins(), 10);
    EXPECT_EQ(ReadSave(), old);
}

// The data folder's parent is a regular file, so no save can be written even as root.
TEST_F(PlayerDataTest, ASaveThatFailsIsLoggedOnceAndTheNextGoodSaveWritesTheWholeProfile) {
    ASSERT_TRUE(engine::Files::WriteAtomic(DataDir() / "plain", "a file, not a folder"));
    // Must come before Create, which takes the save path from this setting.
    engine::Settings::Set("data_dir", (DataDir() / "plain" / "data").string());
    engine::LogCapture log;
    ASSERT_NO_THROW(PlayerData::Create());
    PlayerData& p = *PlayerData::instance();
    EXPECT_TRUE(p.Fulfilled);
    // Create meets its first failed save here and still delivers a usable profile. The log gets
    // one line for the failure and one telling that progress cannot be kept.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[PlayerData] Unable to write the save file"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[PlayerData] Progress cannot be saved"), 1);
    EXPECT_TRUE(PlayerData::SavesFailed());
    int told = 0;
    // Registered after the first failure, so the counter should stay at 0 through the failures
    // that follow.
    const engine::EventId listener = PlayerData::SaveFailing.Add([&told] { ++told; });

    log.Clear();
    p.wallet.SetCoins(10);
    EXPECT_NO_THROW(p.Add(ConsumableType::FLY));
    EXPECT_FALSE(SaveProfileOrLog());
    // One line from the save inside Add and one from SaveProfileOrLog. The total of two entries
    // rules out a second notice about progress.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[PlayerData] Unable to write the save file"), 2);
    EXPECT_EQ(log.Entries().size(), 2U);
    EXPECT_EQ(told, 0) << "the player is told once, at the first failure";
    // The event is static and the listener refers to a local counter, so it has to be removed
    // before the test ends.
    PlayerData::SaveFailing.Remove(listener);

    // Points the same profile at a writable place. The next save must include the coins and the
    // consumable changed while saving was failing.
    p.saveFile = SavePath();
    EXPECT_TRUE(SaveProfileOrLog());
    PlayerData back = Reader();
    back.Read();
    EXPECT_EQ(back.wallet.Coins(), 10);
    EXPECT_EQ(back.consumables, p.consumables);
    EXPECT_EQ(back.characters, p.characters);
    EXPECT_EQ(back.missions.size(), p.missions.size());
}

TEST_F(PlayerDataTest, AddAndConsumeCountAndSaveOnlyWhenOwned) {
    PlayerData p = Reader();
    p.Add(ConsumableType::FLY);
    EXPECT_EQ(p.consumables.at(ConsumableType::FLY), 1);
    PlayerData back = Reader();
    back.Read();
    EXPECT_EQ(back.consumables.at(ConsumableType::FLY), 1);

    // With the file deleted, its return after Consume can only come from a save made by Consume.
    ASSERT_TRUE(engine::Files::Remove(SavePath()));
    p.Consume(ConsumableType::FLY);
    // Using up the last one removes the entry instead of leaving a count of 0.
    EXPECT_TRUE(p.consumables.empty());
    EXPECT_NE(ReadSave(), "<missing>");

    ASSERT_TRUE(engine::Files::Remove(SavePath()));
    p.Consume(ConsumableType::FLY);
    EXPECT_TRUE(p.consumables.empty());
    // Nothing was owned, so the file deleted above stays missing: that call did not save.
    EXPECT_EQ(ReadSave(), "<missing>");
}

TEST_F(PlayerDataTest, OnlyAStrictlyHigherScoreReplacesTheHighScore) {
    PlayerData p = Reader();
    p.characters = {"AdminDefaultArmorName", "Ninja"};
    p.usedCharacter = 1;
    p.UpdateScore(500);
    EXPECT_EQ(p.HighScore(), (PlayerData::ScoreInfo{"Ninja", 500}));

    p.usedCharacter = 0;
    p.UpdateScore(500);
    // An equal score keeps the earlier holder, although another character is selected now.
    EXPECT_EQ(p.HighScore(), (PlayerData::ScoreInfo{"Ninja", 500}));
    p.InsertScore(501);
    EXPECT_EQ(p.HighScore(), (PlayerData::ScoreInfo{"AdminDefaultArmorName", 501}));

    engine::LogCapture log;
    // Set directly, so the repair made on reading does not apply. Index 9 names none of the two
    // characters; the score of 600 is still taken, without a name, and one error is logged.
    p.usedCharacter = 9;
    p.UpdateScore(600);
    EXPECT_EQ(p.HighScore(), (PlayerData::ScoreInfo{std::nullopt, 600}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "selected character 9"), 1);
}

TEST_F(PlayerDataTest, AMissionIsCompleteWhenProgressReachesItsTarget) {
    struct Case {
        float progress;
        float max;
        bool complete;
    };
    // Reaching the target exactly is enough, and going past it counts as well. With a target of 0,
    // no progress is not complete but progress of 1 is.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {499, 500, false}, {500, 500, true}, {600, 500, true}};
    for (const Case& c : cases) {
        PlayerData p;
        // An unfinished mission stands first, so the search must look beyond the first entry.
        p.missions.push_back(MakeMission(MissionType::PICKUP, 0, 10, 1));
        p.missions.push_back(MakeMission(MissionType::SLIDING, c.progress, c.max, 1));
        EXPECT_EQ(p.AnyMissionComplete(), c.complete) << c.progress << "/" << c.max;
    }
}

TEST_F(PlayerDataTest, ClaimingPaysOnceRemovesTheMissionAndTopsUp) {
    PlayerData p = Reader();
    p.wallet.SetPremia(2);
    p.missions = {MakeMission(MissionType::PICKUP, 1000, 1000, 3), MakeMission(MissionType::SLIDING, 0, 20, 1)};
    // This shared pointer keeps the claimed mission alive after it leaves the list. The second
    // claim therefore comes with a valid handle to a mission the profile no longer has, unlike the
    // expired handle in the next test.
    std::shared_ptr<MissionBase> claimed = p.missions[0];

    p.ClaimMission(claimed);
    EXPECT_EQ(p.wallet.Premia(), 5);
    ASSERT_EQ(p.missions.size(), 2U);
    // The unclaimed mission moves up to index 0 and the replacement is added at the end.
    EXPECT_EQ(p.missions[0]->GetMissionType(), MissionType::SLIDING);
    EXPECT_NE(p.missions[1], claimed);
    PlayerData back = Reader();
    back.Read();
    EXPECT_EQ(back.wallet.Premia(), 5);

    engine::LogCapture log;
    // The balance stays at 5, and the refused claim leaves one warning.
    p.ClaimMission(claimed);
    EXPECT_EQ(p.wallet.Premia(), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "nothing granted"), 1);
}

// The claimed mission is freed and its replacement is often built in the same memory; a
// second claim through the old handle must not pay for (and delete) the replacement.
TEST_F(PlayerDataTest, ARepeatedClaimGrantsNothingAndKeepsTheReplacement) {
    PlayerData p = Reader();
    p.wallet.SetPremia(0);
    p.missions = {MakeMission(MissionType::PICKUP, 1000, 1000, 3), MakeMission(MissionType::PICKUP, 0, 20, 1)};
    // The replacement is of the claimed one's kind, so of its size: the likeliest reuse.
    int seed = 0;
    // Seeds the generator anew before each draw and stops at the first seed whose draw is 1.
    while ((engine::Random::InitState(seed), engine::Random::Range(0, 5)) != 1) {
        ++seed;
    }
    // The check above used up the draw, so the seed is set again for the claim's top-up to get the
    // same value.
    engine::Random::InitState(seed);
    // A weak handle does not keep the mission alive, so the first claim really frees it and its
    // memory can be reused.
    std::weak_ptr<MissionBase> handle = p.missions[0];

    p.ClaimMission(handle);
    ASSERT_EQ(p.missions.size(), 2U);
    EXPECT_EQ(p.wallet.Premia(), 3);
    // Holding the replacement lets the last check tell whether the second claim swapped it for yet
    // another mission.
    std::shared_ptr<MissionBase> replacement = p.missions[1];

    p.ClaimMission(handle);
    // Still 0 + 3: the handle expired with the claimed mission and does not match the replacement,
    // even if both had the same address.
    EXPECT_EQ(p.wallet.Premia(), 3);
    ASSERT_EQ(p.missions.size(), 2U);
    EXPECT_EQ(p.missions[1], replacement);
}

}  // namespace
}  // namespace game
