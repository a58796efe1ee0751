/*
 * Checks which rival the run's HUD and second-chance popup name, using three predefined ladder
 * entries with scores 100, 500 and 900. The fixture registers the entries and a LeaderboardManager
 * that finds them by label. The test wires two bare rows into the game state, then moves the
 * track's score and reads back what each row shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/flow/states/GameState.h"
#include "game/flow/states/StateTestFixture.h"
#include "game/ui/leaderboard/LeaderboardEntryView.h"
#include "game/ui/leaderboard/LeaderboardManager.h"

namespace game {
namespace {

// The run's next rival in the HUD and the rival to beat in the second-chance popup.
class GameStateLadderTest : public StateFlowTest {
protected:
    GameStateLadderTest() {
        for (int score : {100, 500, 900}) {
            AddAddressable(
                "Rivals/" + std::to_string(score), "test/rivals/" + std::to_string(score),
                {{"type", "PredefinedLeaderboardEntry"}, {"fields", {{"_displayName", "Rival"}, {"_score", score}}}},
                {"rivals"});
        }
        foundation::AddressableQueueRunner::EnsureInstance();
        // The label must be the one the entries above were registered under, or the manager has no
        // rivals to offer.
        engine::SceneObject::Create("Ladder").AddComponent<LeaderboardManager>()._predefinedScores =
            foundation::AddressableLabel::FromReference("rivals");
    }

    LeaderboardEntryView& Row(const char* name) {
        engine::SceneObject& object = Object(name);
        auto& row = object.AddComponent<LeaderboardEntryView>();
        row._score = &Object("Score", &object).AddComponent<engine::Text>();
        return row;
    }

    // Gives "none" both for a hidden row and for a row without an entry.
    std::string Shown(const LeaderboardEntryView& row) const {
        return row.GetSceneObject().ActiveSelf() && row.Entry() != nullptr ? row._score->GetText() : "none";
    }
};

TEST_F(GameStateLadderTest, TheHudFollowsTheNextRivalAndThePopupTellsThePointsToBeat) {
    Build(true);
    LeaderboardEntryView& next = Row("Next");
    LeaderboardEntryView& incentive = Row("Incentive");
    game->_nextChallenge = &next;
    game->_secondChanceIncentive = &incentive;
    game->_secondChanceIncentiveLabel = &Object("IncentiveLabel").AddComponent<engine::Text>();
    game->_secondChanceIncentiveKey = LocalizationKey("SecondChanceIncentive", "{0} points to beat");
    // A best of 50 lies below all three rivals, so 100 is the first one expected.
    PlayerData::instance()->SetHighScore({"Runner", 50});
    loadout->StartGame();
    ReachRunning();
    Step(45);
    EXPECT_EQ(Shown(next), "100") << "above the high score";
    track->SetScore(650);
    Step(35);
    EXPECT_EQ(Shown(next), "900");
    track->SetScore(950);
    Step(35);
    EXPECT_EQ(Shown(next), "none") << "nobody left ahead";

    // The score goes back to 420, between 100 and 500, so the popup names 500 and the label reads
    // 500 - 420 = 80.
    track->SetScore(420);
    Die();
    StepUntil([this] { return game->IsOfferOpen(); }, 6 * 30);
    Step(3);
    EXPECT_EQ(Shown(incentive), "500");
    EXPECT_EQ(game->_secondChanceIncentiveLabel->GetText(), "80 points to beat");
}

}  // namespace
}  // namespace game
