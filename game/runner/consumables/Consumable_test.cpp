/*
 * Checks power-ups from start to end on a test runner: stretching, side by side running, coin
 * sweeps, sound handover, protection, cooldown and boosters. Each test makes power-ups with Make,
 * hands them to the controller and moves time on with RunFrames, which stands in for the run
 * state. The frame counts fit a step of about a thirtieth of a second, so 31 frames just pass one
 * second. The fixture records start and end events in two lists, which the tests compare with what
 * they expect.
 */
#include "game/runner/consumables/Consumable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/Coin.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/consumables/CoinMagnet.h"
#include "game/runner/consumables/Coins2Multiplier.h"
#include "game/runner/consumables/Fly.h"
#include "game/runner/consumables/Invincibility.h"
#include "game/runner/consumables/Score2Multiplier.h"
#include "game/runner/consumables/SuperJump.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class ConsumableTest : public testsupport::EngineTest {
protected:
    // The listeners are added after the run has started, so the lists hold only what a test itself
    // sets off.
    ConsumableTest() {
        testing::RegisterAllTypes();
        PlayerData::Create();
        rig = std::make_unique<testing::RunnerRig>();
        rig->StartRun();
        rig->controller->PowerUpStarted.Add([this](ConsumableType t) { started.push_back(t); });
        rig->controller->PowerUpEnded.Add([this](ConsumableType t) { ended.push_back(t); });
    }
    ~ConsumableTest() override { PlayerData::Destroy(); }

    template <class T>
    T& Make(float duration, std::shared_ptr<engine::AudioClip> sound = nullptr) {
        // No effect address is set, so the common start has no load to wait for and tests can
        // check a change right after UseConsumable, before a frame has run.
        T& c = engine::SceneObject::Create("PowerUp").AddComponent<T>();
        c.duration = duration;
        c.activatedSound = std::move(sound);
        return c;
    }

    // What the run state does each frame: tick every running power-up and end the ones whose
    // time is up.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            auto& running = rig->controller->consumables();
            // The index moves on only when the power-up stays; after an erase the next one has
            // slid into slot k and would otherwise miss its tick.
            for (std::size_t k = 0; k < running.size();) {
                Consumable& c = *running[k];
                c.Tick(*rig->controller);
                if (c.active()) {
                    ++k;
                    continue;
                }
                // Ended runs while the power-up is still listed and its object alive, and the
                // erase comes last because `c` was reached through that slot.
                c.Ended(*rig->controller);
                engine::Destroy(c.GetSceneObject());
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
    }

    // A coin `side` units to the side of the runner, a little ahead.
    engine::SceneObject& CoinAt(float side, bool premium) {
        engine::SceneObject& coin = engine::SceneObject::Create("Coin");
        // Layer 8 is the one Fly's mask selects: 1 << 8 is 256.
        coin.SetLayer(8);
        // The offsets of 1 up and 0.5 ahead lie inside the flight's half extents of 20 and 1, so
        // for a flight only `side` decides whether the coin is reached.
        coin.GetTransform().SetPosition(rig->collider->GetTransform().Position() + engine::Vector3{side, 1.0f, 0.5f});
        coin.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        coin.AddComponent<Coin>().isPremium = premium;
        return coin;
    }

    bool Caught(engine::SceneObject& coin) const {
        const auto& caught = rig->collider->magnetCoins;
        return std::find(caught.begin(), caught.end(), &coin) != caught.end();
    }

    std::unique_ptr<testing::RunnerRig> rig;
    std::vector<ConsumableType> started;
    std::vector<ConsumableType> ended;
};

TEST_F(ConsumableTest, ASecondOfTheSameKindStretchesTheFirstAndIsReleased) {
    SuperJump& first = Make<SuperJump>(5.0f);
    SuperJump& second = Make<SuperJump>(3.0f);
    // The weak reference is taken beforehand because the second power-up is destroyed during the
    // test, after which `second` may no longer be used.
    engine::Ref<engine::SceneObject> secondObject = &second.GetSceneObject();
    rig->controller->UseConsumable(first);
    rig->controller->UseConsumable(second);
    // A bare Step lets the destruction happen without ticking the power-ups. The first then lasts
    // 5 + 3 = 8 seconds, and only one start was reported.
    Step();
    EXPECT_FLOAT_EQ(first.duration, 8.0f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(rig->controller->consumables().size(), 1u);
    EXPECT_EQ(started, (std::vector<ConsumableType>{ConsumableType::SUPER_JUMP}));
}

// The normal values are read before the start, so the end is checked against what the rig really
// had and not against fixed numbers.
TEST_F(ConsumableTest, ASuperJumpRaisesTheJumpAndGivesItBackAtTheEnd) {
    const float length = rig->controller->jumpLength;
    const float height = rig->controller->jumpHeight;
    rig->controller->UseConsumable(Make<SuperJump>(1.0f));
    EXPECT_FLOAT_EQ(rig->controller->jumpLength, 10.0f);
    EXPECT_FLOAT_EQ(rig->controller->jumpHeight, 2.4f);
    rig->controller->Jump();
    EXPECT_TRUE(rig->controller->IsSuperJumping());
    RunFrames(31);
    EXPECT_FLOAT_EQ(rig->controller->jumpLength, length);
    EXPECT_FLOAT_EQ(rig->controller->jumpHeight, height);
    EXPECT_EQ(ended, (std::vector<ConsumableType>{ConsumableType::SUPER_JUMP}));
}

// Two doublings of one second become a single one of two seconds, so the factor is 2 and not 4.
// After 46 frames, about 1.5 seconds, it still holds; after 66, about 2.2 seconds, it is gone.
TEST_F(ConsumableTest, CoinDoublingHoldsUntilItsEndEvenWhenStretched) {
    rig->controller->UseConsumable(Make<Coins2Multiplier>(1.0f));
    rig->controller->UseConsumable(Make<Coins2Multiplier>(1.0f));
    RunFrames(1);
    EXPECT_EQ(rig->collider->CoinsMultiplier(), 2);
    RunFrames(45);
    EXPECT_EQ(rig->collider->CoinsMultiplier(), 2) << "the second one added its time";
    RunFrames(20);
    EXPECT_EQ(rig->collider->CoinsMultiplier(), 1);
}

// Different kinds do not stretch each other. The score doubling ends within 31 frames while the
// two-second jump goes on until 61 frames have passed, so each end must undo only its own change.
TEST_F(ConsumableTest, ScoreDoublingAndASuperJumpRunSideBySide) {
    rig->controller->UseConsumable(Make<Score2Multiplier>(1.0f));
    rig->controller->UseConsumable(Make<SuperJump>(2.0f));
    EXPECT_EQ(rig->track->modifyMultiply.Apply(3), 6);
    EXPECT_FLOAT_EQ(rig->controller->jumpHeight, 2.4f);
    RunFrames(31);
    EXPECT_EQ(rig->track->modifyMultiply.Apply(3), 3) << "the score doubling ended";
    EXPECT_FLOAT_EQ(rig->controller->jumpHeight, 2.4f) << "the super jump still runs";
    RunFrames(30);
    EXPECT_FLOAT_EQ(rig->controller->jumpHeight, 1.2f);
}

TEST_F(ConsumableTest, AMagnetSweepsWideForRegularCoinsAndAFlightNarrowForEveryCoin) {
    engine::SceneObject& far = CoinAt(15.0f, false);
    engine::SceneObject& farGem = CoinAt(-15.0f, true);
    engine::SceneObject& near = CoinAt(1.5f, false);
    engine::SceneObject& nearGem = CoinAt(-1.5f, true);
    CoinMagnet& magnet = Make<CoinMagnet>(10.0f);
    rig->controller->UseConsumable(magnet);
    // Ticking the magnet directly gives one sweep without running a frame, so the coins are still
    // where they were placed.
    magnet.Tick(*rig->controller);
    EXPECT_TRUE(Caught(far));
    EXPECT_TRUE(Caught(near));
    EXPECT_FALSE(Caught(farGem) || Caught(nearGem)) << "the magnet leaves premium coins";

    // The catches of the magnet are cleared and it is not ticked again, so whatever is found below
    // comes from the flight. Its half width is 2, which takes in the coins at 1.5 and leaves those
    // at 15.
    rig->collider->magnetCoins.clear();
    Fly& flight = Make<Fly>(10.0f);
    rig->controller->UseConsumable(flight);
    flight.Tick(*rig->controller);
    EXPECT_TRUE(Caught(near));
    EXPECT_TRUE(Caught(nearGem));
    EXPECT_FALSE(Caught(far) || Caught(farGem)) << "the flight reaches 2 units to each side";
}

// Goes beyond the catch: within 30 frames the coin must reach the runner, pay exactly one coin
// over the starting balance and leave the list of caught coins.
TEST_F(ConsumableTest, AMagnetCaughtCoinIsPulledInAndPaid) {
    const int coins = PlayerData::instance()->wallet.Coins();
    CoinAt(6.0f, false);
    CoinMagnet& magnet = Make<CoinMagnet>(10.0f);
    rig->controller->UseConsumable(magnet);
    RunFrames(30);
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), coins + 1);
    EXPECT_TRUE(rig->collider->magnetCoins.empty());
}

TEST_F(ConsumableTest, TheAbilityWaitsForItsCoolDownWhichStandsStillWhilePaused) {
    auto source = engine::Assets::Load<engine::Template>("characters/AdminDefaultArmor");
    ASSERT_NE(source, nullptr);
    Character* character = source->Instantiate(&rig->collider->GetTransform()).GetComponent<Character>();
    character->powerUpCooldown = 1.0f;
    rig->controller->character = character;
    rig->controller->UsePowerUp();
    EXPECT_EQ(started, (std::vector<ConsumableType>{ConsumableType::INVINCIBILITY}));
    EXPECT_FLOAT_EQ(rig->controller->consumables().front()->duration, character->powerUpdDuration);
    // The long duration keeps the first ability running through the 40 paused and 31 counted
    // frames, so its end does not get mixed up with the cooldown.
    rig->controller->consumables().front()->duration = 100.0f;
    engine::AudioListener::SetPause(true);
    // 40 frames are about 1.3 seconds, more than the cooldown of 1, so the next use would start if
    // paused time counted.
    RunFrames(40);
    engine::AudioListener::SetPause(false);
    rig->controller->UsePowerUp();
    EXPECT_EQ(started.size(), 1u) << "paused time does not count";
    RunFrames(31);
    // A duration of 0 ends the ability at its next tick. It has to be gone first, since a second
    // one of the same kind would stretch it and report no new start.
    rig->controller->consumables().front()->duration = 0.0f;
    RunFrames(1);
    rig->controller->UsePowerUp();
    EXPECT_EQ(started.size(), 2u);
}

// Clips are compared by pointer, so two empty ones are enough to tell the sounds apart. The super
// jump carries magnetSound and starts last, so it is heard first. It ends after half a second and
// the source goes back to the shield's clip; after 170 frames the shield's five seconds are over
// too, and with no power-up left the source falls silent.
TEST_F(ConsumableTest, EndingOnePowerUpHandsTheSourceToTheSoundOfOneStillRunning) {
    auto magnetSound = std::make_shared<engine::AudioClip>();
    auto shieldSound = std::make_shared<engine::AudioClip>();
    rig->controller->UseConsumable(Make<Invincibility>(5.0f, shieldSound));
    rig->controller->UseConsumable(Make<SuperJump>(0.5f, magnetSound));
    EXPECT_EQ(rig->runnerAudio->Clip(), magnetSound);
    RunFrames(20);
    EXPECT_EQ(rig->runnerAudio->Clip(), shieldSound);
    EXPECT_TRUE(rig->runnerAudio->IsPlaying());
    RunFrames(150);
    EXPECT_FALSE(rig->runnerAudio->IsPlaying());
}

// The one-second flight is still on after 29 frames and landing after 31. The landing protection
// of 0.8 seconds is about 24 frames, so it holds 20 frames later and is over after 30.
TEST_F(ConsumableTest, AFlightEndsInALandingThatStaysProtectedAMoment) {
    rig->controller->UseConsumable(Make<Fly>(1.0f));
    EXPECT_TRUE(rig->controller->flying());
    EXPECT_TRUE(rig->collider->IsInvincible());
    RunFrames(29);
    EXPECT_EQ(rig->controller->flyState, CharacterInputController::FlyState::Flying);
    RunFrames(2);
    EXPECT_EQ(rig->controller->flyState, CharacterInputController::FlyState::Landing);
    EXPECT_FLOAT_EQ(rig->controller->TargetPosition().y, 0.0f);
    RunFrames(20);
    EXPECT_TRUE(rig->collider->IsInvincible()) << "landing protection";
    RunFrames(10);
    EXPECT_FALSE(rig->collider->IsInvincible());
}

// Protection has two sources, a timer and a hold by a power-up, and lasts while either does. First
// the timer of 2 seconds outlives a power-up of 0.5, whose own shorter SetInvincible must not cut
// it down. Then a power-up of 3 seconds outlives a timer of 0.5.
TEST_F(ConsumableTest, ProtectionFromATimerAndFromAPowerUpEndApart) {
    rig->collider->SetInvincible(2.0f);
    rig->controller->UseConsumable(Make<Invincibility>(0.5f));
    RunFrames(20);
    EXPECT_TRUE(ended.size() == 1 && rig->collider->IsInvincible()) << "the hit's two seconds still hold";
    RunFrames(45);
    EXPECT_FALSE(rig->collider->IsInvincible());

    rig->controller->UseConsumable(Make<Invincibility>(3.0f));
    rig->collider->SetInvincible(0.5f);
    RunFrames(30);
    EXPECT_TRUE(rig->collider->IsInvincible()) << "the power-up still runs";
}

// With none owned, the use is refused and the booster stays in the inventory slot. With one owned,
// the same call starts it, empties the slot and brings the profile's count from 1 to 0.
TEST_F(ConsumableTest, ABoosterStartsOnlyWhenTheProfileOwnedOneAndGaveItUp) {
    SuperJump& booster = Make<SuperJump>(2.0f);
    rig->controller->inventory = &booster;
    rig->controller->UseInventory();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(rig->controller->inventory);

    PlayerData::instance()->consumables[ConsumableType::SUPER_JUMP] = 1;
    rig->controller->UseInventory();
    Step();
    EXPECT_EQ(started, (std::vector<ConsumableType>{ConsumableType::SUPER_JUMP}));
    EXPECT_FALSE(rig->controller->inventory);
    EXPECT_EQ(PlayerData::instance()->consumables[ConsumableType::SUPER_JUMP], 0);
}

}  // namespace
}  // namespace game
