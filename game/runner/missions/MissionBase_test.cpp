/*
 * Checks the shared mission behaviour for the five kinds: making one, drawing its target, saving
 * it and describing it. A table of expected values drives the first two, a byte comparison and a
 * read back cover the saved form, and a fixture with or without a loaded localization system
 * covers the texts. The localization service is shared state, so the fixture resets it around each
 * test.
 */
#include "game/runner/missions/MissionBase.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/missions/PickupMission.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationSettings.h"
#include "services/localization/LocalizationTypes.h"
#include "services/localization/game/LocalizationSystem.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using MissionType = MissionBase::MissionType;

struct Kind {
    MissionType type;
    bool progressBar;
    std::array<float, 4> targets;
};

// Targets stand in reward order, so reward 1 goes with the first. They repeat the missions' own
// tables and have to change with them.
const Kind kKinds[] = {
    {MissionType::SINGLE_RUN, false, {500, 1000, 1500, 2000}}, {MissionType::PICKUP, true, {1000, 2000, 3000, 4000}},
    {MissionType::OBSTACLE_JUMP, true, {20, 50, 75, 100}},     {MissionType::SLIDING, true, {20, 30, 75, 150}},
    {MissionType::MULTIPLIER, false, {3, 5, 8, 10}},
};

TEST(MissionBase, TheFactoryMakesEachKindAndNothingElse) {
    for (const Kind& kind : kKinds) {
        auto mission = MissionBase::GetNewMissionFromType(kind.type);
        ASSERT_NE(mission, nullptr) << static_cast<int>(kind.type);
        EXPECT_EQ(mission->GetMissionType(), kind.type);
        EXPECT_EQ(mission->HaveProgressBar(), kind.progressBar) << static_cast<int>(kind.type);
        // Target and reward stay zero until Created or Deserialize fills them in.
        EXPECT_EQ(mission->max, 0.0f);
        EXPECT_EQ(mission->reward, 0);
    }
    EXPECT_EQ(MissionBase::GetNewMissionFromType(MissionType::MAX), nullptr);
    EXPECT_EQ(MissionBase::GetNewMissionFromType(static_cast<MissionType>(-1)), nullptr);
}

TEST(MissionBase, CreatedDrawsEveryTargetOfItsTableWithTheMatchingReward) {
    // A fixed seed makes the draws repeat from run to run.
    engine::Random::InitState(3);
    for (const Kind& kind : kKinds) {
        std::set<int> rewardsSeen;
        // With four equal chances, 200 draws miss a given step with a probability of 0.75 to the
        // power 200, so a reward that is not seen points to the draw and not to bad luck.
        for (int draw = 0; draw < 200; ++draw) {
            auto mission = MissionBase::GetNewMissionFromType(kind.type);
            // Set away from 0 so the check below shows that Created clears it.
            mission->progress = 5;
            mission->Created();
            ASSERT_GE(mission->reward, 1);
            ASSERT_LE(mission->reward, 4);
            EXPECT_EQ(mission->max, kind.targets[static_cast<std::size_t>(mission->reward - 1)]);
            EXPECT_EQ(mission->progress, 0.0f);
            rewardsSeen.insert(mission->reward);
        }
        EXPECT_EQ(rewardsSeen.size(), 4U) << static_cast<int>(kind.type);
    }
}

TEST(MissionBase, TheBinaryFormIsProgressTargetAndReward) {
    PickupMission mission;
    mission.progress = 1.5f;
    mission.max = 2000;
    mission.reward = 2;
    engine::BinaryWriter writer;
    mission.Serialize(writer);
    // The length is given because the text holds zero bytes, at which the string would otherwise
    // end; 12 is two floats and one int32 of 4 bytes each.
    EXPECT_EQ(writer.Bytes(), std::string("\x00\x00\xC0\x3F\x00\x00\xFA\x44\x02\x00\x00\x00", 12));

    PickupMission back;
    engine::BinaryReader reader(writer.Bytes());
    back.Deserialize(reader);
    EXPECT_EQ(back.progress, 1.5f);
    EXPECT_EQ(back.max, 2000.0f);
    EXPECT_EQ(back.reward, 2);
}

class MissionDescriptionTest : public testsupport::EngineTest {
protected:
    MissionDescriptionTest() {
        localization::RegisterLocalizationTypes();
        localization::LocalizationService::ResetInstance();
    }
    ~MissionDescriptionTest() override { localization::LocalizationService::ResetInstance(); }

    static std::string DescriptionOf(MissionType type, float max) {
        auto mission = MissionBase::GetNewMissionFromType(type);
        // Set directly, so targets that no table holds, such as NaN, can be described too.
        mission->max = max;
        return mission->GetMissionDesc();
    }

    // A loaded localization system whose only text is the pickup mission's.
    void LoadLocalization() {
        nlohmann::json pairs = nlohmann::json::array(
            {{{"Language", "en"},
              {"RawLocalization", "<r><e name='MissionCollectCoins'>Collect {0} coins</e></r>"}}});
        engine::Assets::AddDocument("test/Embedded",
                                    {{"type", "SerializedLocalizationData"},
                                     {"fields", {{"_rawLocalizations", pairs}, {"_supportedLanguages", {"en"}}}}});
        // The settings name the texts by the key they were added under above, so both strings must
        // match.
        engine::Assets::AddDocument(
            localization::LocalizationSettings::AssetKey,
            {{"type", "LocalizationSettings"},
             {"fields", {{"SkipRemote", true}, {"EmbeddedLocalizationData", "test/Embedded"}}}});
        engine::SceneObject::Create("Localization").AddComponent<LocalizationSystem>();
        Step(1);
    }

    engine::LogCapture log;
};

TEST_F(MissionDescriptionTest, EachKindShowsItsTextWithTheTargetAsAWholeNumber) {
    LoadLocalization();
    struct Case {
        MissionType type;
        float max;
        const char* text;
    };
    // Only the pickup text comes from the loaded data; the others show their fallbacks. 75.9 is
    // cut to 75 rather than rounded, NaN gives 0 and 1e20 the largest int32.
    const Case cases[] = {
        {MissionType::SINGLE_RUN, 1500, "Run 1500 m in a single run"},
        {MissionType::PICKUP, 2000, "Collect 2000 coins"},
        {MissionType::OBSTACLE_JUMP, 75.9f, "Jump over 75 barriers"},
        {MissionType::SLIDING, 150, "Slide for 150m"},
        {MissionType::MULTIPLIER, 3, "Reach a 3x multiplier"},
        {MissionType::SLIDING, std::numeric_limits<float>::quiet_NaN(), "Slide for 0m"},
        {MissionType::MULTIPLIER, 1e20f, "Reach a 2147483647x multiplier"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescriptionOf(c.type, c.max), c.text);
    }
}

TEST_F(MissionDescriptionTest, WithoutALocalizationSystemTheFallbackKeepsItsTrailingBlank) {
    // This wording differs from the loaded text, which shows that the fallback was used.
    EXPECT_EQ(DescriptionOf(MissionType::PICKUP, 1000), "Pickup 1000 coins ");
    EXPECT_EQ(DescriptionOf(MissionType::SINGLE_RUN, 1500), "Run 1500 m in a single run");
}

}  // namespace
}  // namespace game
