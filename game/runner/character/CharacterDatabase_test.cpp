/*
 * Tests the character catalogue and the power-up catalogue, together with a character's
 * accessories, run speed and random idle animation. Both catalogues keep static state, so the
 * fixture empties them before and after each test. Tests of the character catalogue change the
 * addressable entries first, then call Load, which steps the engine until the catalogue reports
 * itself loaded, and last look at lookups and captured log lines.
 */
#include "game/runner/character/CharacterDatabase.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterAccessories.h"
#include "game/runner/character/RandomAnimation.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class CharacterDatabaseTest : public testsupport::EngineTest {
protected:
    // Types are registered first because templates name their components by string. The resets
    // here guard against state left by anything that ran earlier in the process.
    CharacterDatabaseTest() {
        testing::RegisterAllTypes();
        CharacterDatabase::Reset();
        ConsumableDatabase::Reset();
    }
    ~CharacterDatabaseTest() override {
        CharacterDatabase::Reset();
        ConsumableDatabase::Reset();
        PlayerData::Destroy();
    }

    // Gives the load at most ten steps. The bound lets a failing load end too, so callers have to
    // check loaded() themselves.
    void Load() {
        CharacterDatabase::LoadDatabase();
        for (int i = 0; i < 10 && !CharacterDatabase::loaded(); ++i) {
            Step();
        }
    }
};

// The two expectations ahead of Load pin down the state before loading: no character and no
// dictionary, rather than an empty one.
TEST_F(CharacterDatabaseTest, TheCatalogueHoldsEveryCharacterOfTheLabelOnceLoaded) {
    EXPECT_EQ(CharacterDatabase::GetCharacter(PlayerData::DEFAULT_CHARACTER), nullptr);
    EXPECT_EQ(CharacterDatabase::dictionary(), nullptr);
    Load();
    ASSERT_TRUE(CharacterDatabase::loaded());
    const Character* admin = CharacterDatabase::GetCharacter(PlayerData::DEFAULT_CHARACTER);
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->accessories.size(), 2u);
    ASSERT_NE(admin->powerUpEffect, nullptr);
    EXPECT_NE(CharacterDatabase::GetCharacter("ScoutArmorName"), nullptr);
    EXPECT_EQ(CharacterDatabase::GetCharacter("Nobody"), nullptr);
}

TEST_F(CharacterDatabaseTest, ASecondCharacterOfTheSameNameIsLoggedAndTheFirstStays) {
    // The new key points at the asset of a character already under the label, so the same
    // characterName comes up twice. The map stays at 4 names and the second arrival leaves one
    // error in the log.
    engine::Addressables::AddEntry({"Copy", "characters/AdminDefaultArmor", {CharacterDatabase::k_Label}});
    engine::LogCapture log;
    Load();
    ASSERT_TRUE(CharacterDatabase::loaded());
    EXPECT_EQ(CharacterDatabase::dictionary()->size(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "already in the catalogue"), 1);
}

TEST_F(CharacterDatabaseTest, ACharacterPricedBelowZeroIsRefused) {
    struct Case {
        const char* name;
        int cost;
        int premiumCost;
    };
    // Each case puts one price below zero and leaves the other at 0, so both halves of the check
    // have to work. "Cheap" becomes the asset characters/Cheap with the characterName "CheapName",
    // which is the name looked up below.
    for (const Case& c : {Case{"Cheap", -1, 0}, Case{"Gift", 0, -5}}) {
        AddAddressable(std::string(c.name) + "Name", std::string("characters/") + c.name,
                       {{"type", "Template"},
                        {"object",
                         {{"name", c.name},
                          {"components",
                           {{{"type", "Character"},
                             {"fields",
                              {{"characterName", std::string(c.name) + "Name"},
                               {"cost", c.cost},
                               {"premiumCost", c.premiumCost}}}}}}}}},
                       {CharacterDatabase::k_Label});
    }
    engine::LogCapture log;
    Load();
    ASSERT_TRUE(CharacterDatabase::loaded());
    EXPECT_EQ(CharacterDatabase::GetCharacter("CheapName"), nullptr);
    EXPECT_EQ(CharacterDatabase::GetCharacter("GiftName"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "price below zero"), 2);
    EXPECT_NE(CharacterDatabase::GetCharacter("RangerArmorName"), nullptr) << "the others stay";
}

TEST_F(CharacterDatabaseTest, AFailedLoadLeavesTheCatalogueUnloaded) {
    // With the label failing, Load runs through all its steps, and the flag must still be false
    // afterwards.
    engine::Addressables::FailKey(CharacterDatabase::k_Label, "offline");
    engine::LogCapture log;
    Load();
    EXPECT_FALSE(CharacterDatabase::loaded());
    EXPECT_TRUE(log.Contains("Unable to load label characters."));
}

TEST_F(CharacterDatabaseTest, OnlyTheProfilesAccessoryShows) {
    PlayerData::Create();
    auto source = engine::Assets::Load<engine::Template>("characters/AdminDefaultArmor");
    ASSERT_NE(source, nullptr);
    Character* character = source->Instantiate().GetComponent<Character>();
    // The step from 1 to 0 shows that the accessory worn before is switched off again. For a list
    // of two, 5 and -1 match no index, so every accessory is expected to be off.
    for (int used : {1, 0, 5, -1}) {
        PlayerData::instance()->usedAccessory = used;
        character->SetupAccessory(used);
        for (std::size_t i = 0; i < character->accessories.size(); ++i) {
            EXPECT_EQ(character->accessories[i]->GetSceneObject().ActiveSelf(), static_cast<int>(i) == used)
                << "accessory " << i << " with " << used;
        }
    }
}

TEST_F(CharacterDatabaseTest, TheRunSpeedMapsOntoTheAnimatorsRange) {
    auto source = engine::Assets::Load<engine::Template>("characters/AdminDefaultArmor");
    Character* character = source->Instantiate().GetComponent<Character>();
    engine::Animator& animator = *character->animator;
    struct Case {
        float speed;
        float expected;
    };
    // Speeds from 5 to 10 map in a straight line onto 0.7 to 1.5: 7.5 is halfway, so 0.7 + 0.5 *
    // 0.8 = 1.1. Speeds outside the range, 14 and 2, are held at its ends.
    for (const Case& c : {Case{5.0f, 0.7f}, Case{7.5f, 1.1f}, Case{10.0f, 1.5f}, Case{14.0f, 1.5f}, Case{2.0f, 0.7f}}) {
        character->SpeedChanged(c.speed, 5.0f, 10.0f, 0.7f, 1.5f);
        EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), c.expected) << "at " << c.speed;
    }
}

TEST_F(CharacterDatabaseTest, ARandomAnimationOfOneVariantAlwaysPicksTheFirst) {
    engine::SceneObject& object = engine::SceneObject::Create("Model");
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    animator.SetController(engine::Assets::Load<engine::AnimatorController>("animators/RunnerCharacter"));
    RandomAnimation behaviour;
    behaviour.parameter = "RandomIdle";
    behaviour.count = 1;
    for (int i = 0; i < 20; ++i) {
        // Set to 7 before every round, so the 0 expected below can only come from OnStateEnter.
        // Twenty rounds, because the pick is meant to be random.
        animator.SetInteger("RandomIdle", 7);
        behaviour.OnStateEnter(animator, {}, 0);
        EXPECT_EQ(animator.GetInteger("RandomIdle"), 0);
    }
}

TEST_F(CharacterDatabaseTest, ThePowerUpCatalogueHasOneTemplatePerKind) {
    auto database = engine::Assets::Load<ConsumableDatabase>("consumables/ConsumableDatabase");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::FLY), nullptr) << "nothing before the load";
    // Lists the first template twice for the duration of Load. The list belongs to the loaded
    // asset, so the extra entry is taken off again right after Load has read it.
    database->consumbales.push_back(database->consumbales.front());
    engine::LogCapture log;
    database->Load();
    database->consumbales.pop_back();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "already listed"), 1);
    // Walks the kinds from 1 up to, but not including, MAX_COUNT and checks that the template
    // filed under each kind really carries a Consumable of that kind. NONE is checked separately
    // below.
    for (int t = 1; t < static_cast<int>(ConsumableType::MAX_COUNT); ++t) {
        const auto type = static_cast<ConsumableType>(t);
        auto source = ConsumableDatabase::GetConsumbale(type);
        ASSERT_NE(source, nullptr) << "type " << t;
        EXPECT_EQ(engine::Addressables::Prototype(source).GetComponent<Consumable>()->Type(), type);
    }
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::NONE), nullptr);
    EXPECT_EQ(ConsumableDatabase::Templates().size(), 6u) << "the doubled entry is not drawn twice as often";
}

TEST_F(CharacterDatabaseTest, APowerUpPricedBelowZeroIsRefused) {
    ConsumableDatabase database;
    // One entry has a soft price of -1, the other a hard price of -5. Both are of type Fly, so the
    // lookup of FLY is null only if both were refused.
    for (const char* costs : {R"("_softCurrencyCost": -1)", R"("_hardCurrencyCost": -5)"}) {
        database.consumbales.push_back(std::make_shared<engine::Template>(nlohmann::json::parse(
            std::string(R"({"name": "Cheap", "components": [{"type": "Fly", "fields": {)") + costs + "}}]}")));
    }
    engine::LogCapture log;
    database.Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "price below zero"), 2);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::FLY), nullptr);
    EXPECT_TRUE(ConsumableDatabase::Templates().empty()) << "not drawn on the track either";
}

}  // namespace
}  // namespace game
