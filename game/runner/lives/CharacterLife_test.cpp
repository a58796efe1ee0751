/*
 * Drives CharacterLife through frames with a distance the fixture controls, then compares the life
 * count and a journal of raised events. Tests call Start with a starting count, a maximum and a
 * stretch length; Run then moves the distance and steps the engine, so a regeneration routine sees
 * the new distance in the same frame.
 */
#include "game/runner/lives/CharacterLife.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/lives/RunBalance.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

std::shared_ptr<RunBalance> Balance(int starting, int max, int meters) {
    auto balance = std::make_shared<RunBalance>();
    balance->_startingLife = starting;
    balance->_maxLives = max;
    balance->_metersToRegenerate = meters;
    return balance;
}

class CharacterLifeTest : public testsupport::EngineTest {
protected:
    CharacterLifeTest() {
        lives.LastLife.Add([this] { journal.push_back("last"); });
        lives.NoLife.Add([this] { journal.push_back("none"); });
        lives.Regenerated.Add([this](int count) { journal.push_back("regen " + std::to_string(count)); });
    }

    void Start(int starting, int max, int meters) {
        // The lambda reads the field at call time, so later changes to distance reach the routine.
        lives.Init([this] { return distance; }, Balance(starting, max, meters));
    }

    // Runs `frames` frames, the track moving `perFrame` units before each.
    void Run(int frames, float perFrame) {
        for (int i = 0; i < frames; ++i) {
            distance += perFrame;
            Step();
        }
    }

    float distance = 0.0f;
    std::vector<std::string> journal;
    // Declared last and so destroyed first, while the journal and distance its callbacks use still
    // exist.
    CharacterLife lives;
};

TEST_F(CharacterLifeTest, FromOneLifeAStretchOfTrackPaysEachLifeBackUpToTheMaximum) {
    Start(1, 3, 10);
    // With the stamp at 0, nine units fall one short of the stretch; the tenth pays.
    Run(9, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 1);
    Run(1, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 2);
    Run(10, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 3);
    Run(30, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"regen 2", "regen 3"}));
}

TEST_F(CharacterLifeTest, HitsFromFullLivesRaiseLastLifeThenNoLife) {
    Start(3, 3, 10);
    lives.OnHit(false);
    EXPECT_TRUE(journal.empty());
    lives.OnHit(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"last"}));
    lives.OnHit(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"last", "none"}));
    EXPECT_EQ(lives.CurrentLife(), 0);
    Run(50, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 0) << "no life comes back once the run is lost";
}

TEST_F(CharacterLifeTest, AHitDownToOneLifeStartsRegenerationAgain) {
    Start(3, 3, 10);
    lives.OnHit(false);
    lives.OnHit(false);
    Run(10, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 2);
    Run(10, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 3);
    // The routine ended on reaching 3, and a hit from 3 to 2 starts no new one, so 30 more units
    // pay nothing.
    lives.OnHit(false);
    Run(30, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 2) << "a hit that leaves two lives does not regenerate";
}

TEST_F(CharacterLifeTest, AFatalHitAtAnyCountRaisesOnlyNoLife) {
    for (int starting = 1; starting <= 3; ++starting) {
        journal.clear();
        Start(starting, 3, 10);
        lives.OnHit(true);
        EXPECT_EQ(lives.CurrentLife(), 0);
        EXPECT_EQ(journal, (std::vector<std::string>{"none"})) << "from " << starting;
    }
}

TEST_F(CharacterLifeTest, NoDistanceToRegeneratePaysOneLifePerFrame) {
    // A stretch of 0 is met even with the track still; the wait for a frame in the loop is what
    // spreads the payments out.
    Start(1, 4, 0);
    Step();
    EXPECT_EQ(lives.CurrentLife(), 2);
    Step();
    EXPECT_EQ(lives.CurrentLife(), 3);
    Step(5);
    EXPECT_EQ(lives.CurrentLife(), 4);
}

TEST_F(CharacterLifeTest, TwoRegenerationsShareOneStretch) {
    Start(1, 3, 10);
    Run(5, 1.0f);
    // An extra life and a hit back down to one start a second routine beside the first.
    lives.OnExtraLifeUsed();
    // The new routine moves the shared stamp from 0 to 5, so both wait for 15; the first to pay
    // moves it to 15 and the other finds a run of 0.
    lives.OnHit(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"last"}));
    Run(10, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 2) << "one stretch pays one life";
    Run(10, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 3);
}

TEST_F(CharacterLifeTest, DisposeStopsEveryRegenerationItStarted) {
    Start(1, 3, 10);
    // A second Init adds a cancellation source beside the first, so Dispose has two routines to
    // stop.
    lives.Init([this] { return distance; }, Balance(1, 3, 10));
    lives.Dispose();
    Run(30, 1.0f);
    EXPECT_EQ(lives.CurrentLife(), 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(CharacterLifeTest, TheRunBalanceAssetReadsItsThreeValues) {
    testing::RegisterAllTypes();
    auto balance = engine::Assets::Load<RunBalance>("balance/RunBalance");
    ASSERT_NE(balance, nullptr);
    // A stretch of 0 would pay a life a frame, and a start of 0 would keep regeneration from
    // running at all.
    EXPECT_GT(balance->MetersToRegenerate(), 0);
    EXPECT_GE(balance->MaxLives(), balance->StartingLife());
    EXPECT_GE(balance->StartingLife(), 1);
}

}  // namespace
}  // namespace game
