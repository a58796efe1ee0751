/*
 * Drives the collider through real contacts: a test places a trigger on the runner, steps the
 * engine and checks wallet, lives, protection and movement. The fixture starts a run on a rig and
 * counts Hit events, so a test can tell an ignored obstacle from a survived or fatal one. Two
 * tests skip contacts and call the slide and the controller's Init directly.
 */
#include "game/runner/character/CharacterCollider.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>  // barricade document

#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/consumables/Coins2Multiplier.h"
#include "game/runner/lives/RunBalance.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class CharacterColliderTest : public testsupport::EngineTest {
protected:
    // The order matters: types are registered before templates need them, and the profile exists
    // before the rig starts its run. Hit is subscribed last, so the counters cover only what a
    // test causes.
    CharacterColliderTest() {
        testing::RegisterAllTypes();
        PlayerData::Create();
        rig = std::make_unique<testing::RunnerRig>();
        rig->StartRun();
        rig->collider->Hit.Add([this](bool fatal) { fatalHits += fatal ? 1 : 0; ++hits; });
    }
    // The body runs before members are destroyed, so the rig is torn down after the profile has
    // gone.
    ~CharacterColliderTest() override { PlayerData::Destroy(); }

    // Starting and maximum lives are the same number, so a test begins with full lives.
    void GiveLives(int lives) {
        auto balance = std::make_shared<RunBalance>();
        balance->_startingLife = lives;
        balance->_maxLives = lives;
        rig->controller->LifeController.Init([] { return 0.0f; }, balance);
    }

    // A trigger on `layer` right where the runner stands; the physics step of the next
    // frame reports the contact.
    engine::SceneObject& Touch(int layer) {
        engine::SceneObject& object = engine::SceneObject::Create("Thing");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(rig->collider->GetTransform().Position() + engine::Vector3{0, 1, 0});
        object.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        return object;
    }

    engine::SceneObject& TouchCoin(bool premium) {
        engine::SceneObject& coin = Touch(CharacterCollider::k_CoinsLayerIndex);
        coin.AddComponent<Coin>().isPremium = premium;
        return coin;
    }

    // A barricade that nothing lets through: hitting it while running in a lane is fatal.
    engine::SceneObject& TouchSolidBarricade() {
        // Layer 9 in the document must match k_ObstacleLayerIndex, or the contact would not reach
        // the obstacle path. The four false flags arrive through the registered field names.
        engine::Template source(nlohmann::json::parse(R"({"name": "Barricade", "layer": 9, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true}},
            {"type": "SimpleBarricade", "fields": {"_lightObstacle": false, "_jumpable": false,
                                                   "_slidable": false, "_dodgeable": false}}]})"));
        return source.Instantiate(rig->collider->GetTransform().Position() + engine::Vector3{0, 1, 0},
                                  engine::Quaternion::Identity());
    }

    Money& Wallet() { return PlayerData::instance()->wallet; }

    std::unique_ptr<testing::RunnerRig> rig;
    int hits = 0;
    int fatalHits = 0;
};

TEST_F(CharacterColliderTest, ACoinPaysTheMultiplierIntoTheWalletAndTheRun) {
    const int coins = Wallet().Coins();
    TouchCoin(false);
    Step();
    EXPECT_EQ(Wallet().Coins(), coins + 1);
    EXPECT_EQ(rig->controller->coins(), 1);

    rig->controller->UseConsumable(engine::SceneObject::Create("Doubler").AddComponent<Coins2Multiplier>());
    // The collider refreshes its multiplier only in Update, so a frame must pass before the next
    // coin can pay double.
    Step();
    TouchCoin(false);
    Step();
    // One coin at 1 and one at 2 make 3.
    EXPECT_EQ(Wallet().Coins(), coins + 3);
    EXPECT_EQ(rig->controller->coins(), 3);

    const int premia = Wallet().Premia();
    // The reference turns empty once the object is destroyed, which shows that the premium coin
    // was not kept.
    engine::Ref<engine::SceneObject> gem = &TouchCoin(true);
    Step();
    EXPECT_EQ(Wallet().Premia(), premia + 1) << "premium pays 1 whatever the multiplier";
    EXPECT_EQ(rig->controller->premium(), 1);
    EXPECT_FALSE(gem);
}

TEST_F(CharacterColliderTest, TheCoinPitchStartsLowAndOnlyDecaysAboveOne) {
    EXPECT_FLOAT_EQ(rig->collider->CoinPitch(), 0.75f);
    // With a loss of 1 per second, decay below 1 would show up within the five frames.
    rig->collider->_coinCollectPitchLoss = 1.0f;
    Step(5);
    EXPECT_FLOAT_EQ(rig->collider->CoinPitch(), 0.75f);
}

TEST_F(CharacterColliderTest, AnObstacleHitCostsALifeAndProtectsForTwoSeconds) {
    GiveLives(3);
    // This object has no Obstacle component, so the hit cannot be fatal: lives go from 3 to 2 and
    // the object is destroyed.
    engine::Ref<engine::SceneObject> obstacle = &Touch(CharacterCollider::k_ObstacleLayerIndex);
    Step();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(fatalHits, 0);
    EXPECT_EQ(rig->controller->LifeController.CurrentLife(), 2);
    EXPECT_FALSE(obstacle) << "an obstacle without its component is released";
    EXPECT_TRUE(rig->collider->IsInvincible());
    EXPECT_TRUE(rig->controller->IsRunning());

    Touch(CharacterCollider::k_ObstacleLayerIndex);
    Step();
    EXPECT_EQ(hits, 1) << "ignored while protected";
    // These frames outlast the protection time; the last timer to end also sets the blink value
    // back to 0.
    Step(60);
    EXPECT_FALSE(rig->collider->IsInvincible());
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_BlinkingValue")), 0.0f);
}

// The Hit event takes the only life before the collider reads the count, so 0 lives leads to Die
// with `fatal` false.
TEST_F(CharacterColliderTest, TheHitThatTakesTheLastLifeStopsTheRunnerWithoutAFatalFlag) {
    GiveLives(1);
    Touch(CharacterCollider::k_ObstacleLayerIndex);
    Step();
    EXPECT_EQ(rig->controller->LifeController.CurrentLife(), 0);
    EXPECT_FALSE(rig->controller->IsRunning());
    EXPECT_FALSE(rig->controller->FatalHit);
    EXPECT_FALSE(rig->track->IsMoving());
}

// Three lives show that a fatal hit does not take just one: the count falls from 3 to 0 in a
// single contact.
TEST_F(CharacterColliderTest, AFatalHitTakesEveryLifeAndStopsTheRunnerAsFatal) {
    GiveLives(3);
    TouchSolidBarricade();
    Step();
    EXPECT_EQ(fatalHits, 1);
    EXPECT_EQ(rig->controller->LifeController.CurrentLife(), 0);
    EXPECT_TRUE(rig->controller->FatalHit);
    EXPECT_FALSE(rig->controller->IsRunning());
}

TEST_F(CharacterColliderTest, DeveloperInvincibilityIgnoresObstacles) {
    GiveLives(1);
    rig->controller->CheatInvincible(true);
    engine::Ref<engine::SceneObject> obstacle = &Touch(CharacterCollider::k_ObstacleLayerIndex);
    Step();
    EXPECT_EQ(hits, 0);
    // The cheat is checked before the obstacle is disabled or destroyed, so the object must still
    // exist.
    EXPECT_TRUE(obstacle);
    EXPECT_TRUE(rig->controller->IsRunning());
}

TEST_F(CharacterColliderTest, InTheTutorialAHitTakesNoLifeAndTheRunGoesOn) {
    GiveLives(1);
    engine::SceneObject& live = engine::SceneObject::Create("LiveTrack");
    // The collider asks TrackManager::Instance() about the tutorial, not the rig's own track, so
    // this component has to be the one it finds.
    live.AddComponent<TrackManager>().SetIsTutorial(true);
    Touch(CharacterCollider::k_ObstacleLayerIndex);
    Step();
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(rig->collider->tutorialHitObstacle());
    EXPECT_EQ(rig->controller->LifeController.CurrentLife(), 1);
    EXPECT_TRUE(rig->controller->IsRunning());

    // The first hit also started protection. It must run out, or the barricade would be ignored
    // and the checks below would pass without testing a fatal hit.
    Step(70);
    TouchSolidBarricade();
    Step();
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(rig->controller->FatalHit) << "a fatal hit in the tutorial does not end the run";
    EXPECT_TRUE(rig->controller->IsRunning());
    EXPECT_TRUE(rig->track->IsMoving());
}

// Init must empty the list itself, while the coin's destruction is checked only after a frame has
// passed.
TEST_F(CharacterColliderTest, CoinsCaughtByAMagnetInOneRunAreGoneWhenTheNextStarts) {
    engine::SceneObject& coin = engine::SceneObject::Create("Coin", &rig->runnerObject->GetTransform());
    rig->collider->magnetCoins.emplace_back(&coin);
    engine::Ref<engine::SceneObject> caught = &coin;
    rig->controller->Init();
    EXPECT_TRUE(rig->collider->magnetCoins.empty());
    Step();
    EXPECT_FALSE(caught);
}

TEST_F(CharacterColliderTest, ASlideHalvesTheBoxOnTheGroundAndItsEndRestoresItExactly) {
    const engine::Vector3 size = rig->box->Size();
    const engine::Vector3 center = rig->box->Center();
    rig->collider->Slide(true);
    EXPECT_FLOAT_EQ(rig->box->Size().y, size.y * 0.5f);
    // Centre minus half the height is the bottom edge, which must match before and during the
    // slide.
    EXPECT_FLOAT_EQ(rig->box->Center().y - rig->box->Size().y / 2.0f, center.y - size.y / 2.0f) << "the bottom stays";
    // Undoing the slide needs the halved box as its starting point, so this call depends on the
    // one above.
    rig->collider->Slide(false);
    EXPECT_FLOAT_EQ(rig->box->Size().y, size.y);
    EXPECT_FLOAT_EQ(rig->box->Center().y, center.y);
}

}  // namespace
}  // namespace game
