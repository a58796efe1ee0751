/*
 * Exercises the profile's trip to the backend and back, against a test server whose request log,
 * stored records and faults the tests can reach. The first tests need no sign-in: they turn a
 * profile into JSON or fill it from hand-written records. The later ones sign in, wait until an
 * upload is both logged and stored, and then create the profile anew or disturb the traffic. They
 * share the single PlayerData instance, so a test calls PlayerData::Create before it touches
 * Profile().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/game/AuthenticationTest.h"
#include "engine/core/Log.h"
#include "game/flow/PlayerData.h"
#include "game/flow/SerializablePlayerData.h"

namespace game {
namespace {

using testing::AuthenticationTest;

// Profile() dereferences the shared instance unchecked, so it is usable only between
// PlayerData::Create and PlayerData::Destroy. The destructor drops the instance so that the next
// test does not inherit it.
class ProfileSyncTest : public AuthenticationTest {
protected:
    ProfileSyncTest() { InitController(); }
    ~ProfileSyncTest() override { PlayerData::Destroy(); }

    PlayerData& Profile() { return *PlayerData::instance(); }
    // As on a new install: no profile, no save file.
    void ForgetTheProfile() {
        // Copied first, because the path lives in the instance that the next line destroys.
        std::string file = Profile().saveFile;
        PlayerData::Destroy();
        std::filesystem::remove(file);
        // The file with the ".last" suffix has to go as well, or something of the old profile
        // would remain on disk.
        std::filesystem::remove(file + ".last");
    }
    // Counts the POSTs logged since the server started, not just new ones, so tests compare it
    // with a running total or an earlier reading.
    std::size_t Uploads() { return _server.Services().Requests().EntriesFor("POST", "/v1/profiles").size(); }
    nlohmann::json ServerRecord() {
        // Needs a signed-in session, whose user id selects the record. With nothing stored the
        // result is an empty object, so a lookup finds no wallet instead of failing to parse.
        std::optional<std::string> record = _server.Services().Games().Profile(Controller().Session()->UserId());
        return record ? nlohmann::json::parse(*record) : nlohmann::json::object();
    }
    // The log holds a request from the moment it arrives, before its record is stored: wait for both,
    // so the next upload never overtakes this one and a read sees what was sent.
    bool AwaitStored(std::size_t uploads, std::int64_t coins) {
        return testsupport::StepUntil(GetEngine(), [&] {
            nlohmann::json record = ServerRecord();
            return Uploads() == uploads && record.contains("wallet") && record["wallet"]["Coins"] == coins;
        });
    }
    // Covers both stages of a read, so an exception may come from parsing the text or from the
    // profile refusing the values.
    void Fill(const std::string& json) { Profile().FillWithServerData(SerializablePlayerData::FromJson(json)); }
};

TEST_F(ProfileSyncTest, TheRecordHoldsItsMembersInOrderUnderTheirNames) {
    PlayerData::Create();
    // Parsed as ordered_json because the plain json type sorts its keys, which would hide the
    // order being checked.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(SerializablePlayerData(Profile()).ToJson());
    std::vector<std::string> names;
    for (const auto& [name, value] : record.items()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"adTargetingPreference",
                                               "acceptedTermsVersion",
                                               "userBirthYear",
                                               "wallet",
                                               "consumables",
                                               "characters",
                                               "usedCharacter",
                                               "usedAccessory",
                                               "characterAccessories",
                                               "themes",
                                               "usedTheme",
                                               "highScore",
                                               "missions",
                                               "tutorialDone",
                                               "masterVolume",
                                               "musicVolume",
                                               "masterSFXVolume",
                                               "ftueLevel",
                                               "rank",
                                               "showAds"}));
    EXPECT_EQ(record["wallet"].dump(), R"({"Coins":0,"Premia":0})");
    EXPECT_EQ(record["usedAccessory"], 0);
    // The four are type, progress, max and reward; a new profile must already hold a mission for
    // this to work.
    EXPECT_EQ(record["missions"][0].size(), 4u);
}

// Both scores lie halfway between integers: 2.5 goes down to 2 and 3.5 goes up to 4, which
// rounding half up would not give. "WINGS", the mission type "MAX" and the answer "Sometimes" are
// names without an enumerator; the first two are dropped and the last becomes Unknown, while their
// valid neighbours are kept.
TEST_F(ProfileSyncTest, AFillRoundsTheScoreToEvenAndSkipsUnknownNames) {
    PlayerData::Create();
    Fill(R"({"highScore":{"Character":"Runner","Score":2.5},"consumables":{"FLY":2,"WINGS":3},
            "missions":[{"type":"PICKUP","progress":1,"max":10,"reward":2},{"type":"MAX","max":1}],
            "wallet":{"Coins":7,"Premia":1},"adTargetingPreference":"Sometimes"})");
    EXPECT_EQ(Profile().HighScore().Score, 2);
    EXPECT_TRUE(Profile().tutorialDone) << "a record without tutorialDone counts as done";
    EXPECT_EQ(Profile().consumables, (std::map<ConsumableType, std::int32_t>{{ConsumableType::FLY, 2}}));
    ASSERT_EQ(Profile().missions.size(), 1u);
    EXPECT_EQ(Profile().missions[0]->GetMissionType(), MissionBase::MissionType::PICKUP);
    EXPECT_EQ(Profile().wallet.Coins(), 7);
    EXPECT_EQ(Profile().AdTargeting(), PlayerData::AdTargetingPreference::Unknown);
    Fill(R"({"highScore":{"Character":null,"Score":3.5}})");
    EXPECT_EQ(Profile().HighScore().Score, 4);
}

// The third record matters most: its wallet is fine and only usedCharacter is out of range, so
// coins still at 42 show that nothing is applied before the whole record has been checked. Some
// records fail while being parsed, such as "characters":"all", others only when the profile
// examines the values, such as Coins of -1.
TEST_F(ProfileSyncTest, AnUnsoundRecordChangesNothing) {
    PlayerData::Create();
    Profile().wallet.SetCoins(42);
    const std::vector<std::string> owned = Profile().characters;
    for (const char* record :
         {R"({"wallet":null})", R"({"wallet":{"Coins":-1,"Premia":0}})", R"({"wallet":{"Coins":5},"usedCharacter":3})",
          R"({"themes":[],"usedTheme":0})", R"({"consumables":{"FLY":-2}})", R"({"highScore":{"Score":1e12}})",
          R"({"characters":"all"})", R"({"missions":[{"type":"PICKUP","max":-1}]})"}) {
        EXPECT_THROW(Fill(record), std::runtime_error) << record;
        EXPECT_EQ(Profile().wallet.Coins(), 42) << record;
        EXPECT_EQ(Profile().characters, owned) << record;
    }
}

TEST_F(ProfileSyncTest, AProfileUploadedComesBackOnANewInstallAfterSignIn) {
    PlayerData::Create();
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    ASSERT_TRUE(AwaitStored(1, 0)) << "no record: uploaded";
    Profile().tutorialDone = true;
    Profile().wallet.SetCoins(321);
    Profile().wallet.SetPremia(9);
    Profile().AddCharacter("Wisp");
    Await(Controller().CreateAccount("round.trip@example.org", "secret-six"));
    // Creating the account causes the second upload; waiting for 321 makes sure the stored record
    // is the changed one before the local copy is deleted.
    ASSERT_TRUE(AwaitStored(2, 321));
    std::vector<std::string> missions;
    for (const auto& mission : Profile().missions) {
        missions.push_back(std::to_string(static_cast<int>(mission->GetMissionType())));
    }

    ForgetTheProfile();
    Controller().SignOut(nullptr);
    PlayerData::Create();
    // Zero here proves that the 321 seen after the login came from the server and not from a
    // leftover file.
    EXPECT_EQ(Profile().wallet.Coins(), 0);
    Await(Controller().Login("round.trip@example.org", "secret-six"));
    EXPECT_EQ(Profile().wallet.Coins(), 321);
    EXPECT_EQ(Profile().wallet.Premia(), 9);
    EXPECT_EQ(Profile().characters, (std::vector<std::string>{PlayerData::DEFAULT_CHARACTER, "Wisp"}));
    std::vector<std::string> back;
    for (const auto& mission : Profile().missions) {
        back.push_back(std::to_string(static_cast<int>(mission->GetMissionType())));
    }
    // Compares the kinds in sequence, so a reordered mission list fails too.
    EXPECT_EQ(back, missions);
}

// The account holds 500 coins while the fresh local profile holds 0. Uploading after the failed
// read would replace the 500, so the upload has to be held back.
TEST_F(ProfileSyncTest, AFailedReadNeverLetsTheLocalProfileOverwriteTheAccountsRecord) {
    PlayerData::Create();
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    ASSERT_TRUE(AwaitStored(1, 0));
    Profile().tutorialDone = true;
    Profile().wallet.SetCoins(500);
    Profile().SaveToServer();
    ASSERT_TRUE(AwaitStored(2, 500));

    ForgetTheProfile();
    // Capturing starts before Create, since the awaited message is logged as a result of it.
    engine::LogCapture log;
    Faults().Set("GET /v1/profiles", server::FaultSwitch::Answer(503));
    PlayerData::Create();
    ASSERT_TRUE(testsupport::StepUntil(
        GetEngine(), [&log] { return log.Contains("Failed reading from server, will read from file"); }));
    EXPECT_TRUE(Profile().Fulfilled);
    EXPECT_EQ(Profile().wallet.Coins(), 0) << "the local profile is played";
    std::size_t before = Uploads();
    Profile().InsertScore(1000);
    // Waiting for the refusal in the log gives the unchanged count below its meaning; without it,
    // the upload might merely not have been sent yet.
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [&log] { return log.Contains("not uploaded over it"); }));
    EXPECT_EQ(Uploads(), before);
    EXPECT_EQ(ServerRecord()["wallet"]["Coins"], 500);
    EXPECT_TRUE(PlayerData::UploadHeld());
}

// Only one POST is held, for 400 ms, while three saves are requested in a row. If uploads ran side
// by side, the held one could be stored last and bring back an older coin count.
TEST_F(ProfileSyncTest, ASlowUploadIsNeverStoredOverALaterOne) {
    PlayerData::Create();
    ASSERT_TRUE(Await(Controller().AnonymousLogin()));
    ASSERT_TRUE(AwaitStored(1, 0));
    server::FaultSwitch slow;
    slow.fault = server::Fault::Hold;
    slow.times = 1;
    slow.hold = std::chrono::milliseconds(400);
    Faults().Set("POST /v1/profiles", slow);
    for (std::int32_t coins : {100, 200, 300}) {
        Profile().wallet.SetCoins(coins);
        Profile().SaveToServer();
    }

    // The first goes at once, or waits for the sign-in's upload if that is still unanswered; the
    // newest follows it, and the middle one is never sent.
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [this] { return ServerRecord()["wallet"]["Coins"] == 300; }));
    // At most three: the sign-in's upload, the one with 100 and the one with 300. Sending 200 as
    // well would make four.
    EXPECT_LE(Uploads(), 3u);
    // StepUntil returns false when its time runs out, so this passes if the record stays at 300.
    // The 600 ms outlast the 400 ms hold, which gives a late store time to show itself.
    EXPECT_FALSE(testsupport::StepUntil(
        GetEngine(), [this] { return ServerRecord()["wallet"]["Coins"] != 300; },
        std::chrono::milliseconds(600)));
}

}  // namespace
}  // namespace game
