/*
 * Drives the results state through the game manager as the game would, with a fixed clock, a
 * chosen score and a recording review hook. Reach builds the scene and enters the state; the tests
 * then leave and re-enter by SwitchState and look at the button, the popup or the recorded
 * triggers. Claims go through the real reward manager, with its backend call replaced.
 */
#include "game/flow/states/GameOverState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/config/AdLocationConfig.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/flow/states/StateTestFixture.h"
#include "game/runner/missions/MissionBase.h"
#include "game/ui/MissionUI.h"
#include "game/ui/rewards/RewardManager.h"

namespace game {
namespace {

TEST(GameOverRewardTest, ConstantPlusTheFlooredShareOfTheScore) {
    struct Case {
        std::int32_t constant;
        float factor;
        std::int32_t score;
        std::int32_t reward;
    };
    // The third case shows the floor: 0.25 × 7 is 1.75, which adds 1. The second and fourth reduce
    // to the constant, through a zero score and a zero factor.
    for (Case c : {Case{50, 0.1f, 1234, 173}, Case{50, 0.1f, 0, 50}, Case{0, 0.25f, 7, 1}, Case{10, 0.0f, 999, 10}}) {
        EXPECT_EQ(GameOverState::AdReward(c.constant, c.factor, c.score), c.reward) << c.score;
    }
}

class GameOverStateTest : public StateFlowTest {
protected:
    // The results of a run of `score` points, on day `today` of a profile created on day 100.
    void Reach(std::int32_t score, int today) {
        // The creation date is stored as a day number, while the clock needs seconds; the extra
        // 3600 puts it at one in the morning, which the day count drops again.
        engine::Preferences::SetInt("CreationDate", 100);
        engine::Time::SetWallClock(engine::WallClock::Fixed(std::chrono::system_clock::time_point(
            std::chrono::seconds(static_cast<std::int64_t>(today) * 86400 + 3600))));
        GameOverState::s_TryAskingForReview = [this](const std::string& name) { reviews.push_back(name); };
        Build(true);
        // Set before the switch below, because entering the state reads the location for its
        // reward key.
        results->_adForSoftCurrency = bonus;
        popup = &Object("MissionPopup", nullptr, false);
        results->missionPopup = &popup->AddComponent<MissionUI>();
        track->SetScore(score);
        manager->SwitchState("GameOver");
    }

    bool BonusPressable() const { return results->_adForSoftCurrencyButton->Interactable(); }

    std::vector<std::string> reviews;
    std::shared_ptr<ads::AdLocationConfig> bonus =
        std::make_shared<ads::AdLocationConfig>("ResultsBonusCoins", ads::AdConfig::AdPlacementType::Rewarded);
    engine::SceneObject* popup = nullptr;
};

engine::Task<void> AcceptedClaim(std::string /*rewardKey*/) { co_return; }

// The key is taken by value because the callers forget the task, and the coroutine must own what
// it still uses.
engine::Task<void> Claim(std::string rewardKey) { co_await RewardManager::Instance().Claim(std::move(rewardKey)); }

TEST_F(GameOverStateTest, AReviewIsAskedForAfterALongRunFromTheFourthDay) {
    struct Case {
        std::int32_t score;
        int today;
        bool asked;
    };
    // Each limit is tried alone: 1000 points on the tenth day fails by score, 1001 on the third
    // day fails by age, and 1001 on the fourth passes.
    for (Case c : {Case{1000, 110, false}, Case{1001, 103, false}, Case{1001, 104, true}, Case{5000, 200, true}}) {
        SCOPED_TRACE(std::to_string(c.score) + " on day " + std::to_string(c.today));
        reviews.clear();
        Reach(c.score, c.today);
        EXPECT_EQ(reviews, c.asked ? std::vector<std::string>{"D4LongRun"} : std::vector<std::string>{});
        // The old manager is destroyed and a frame stepped before the next case builds its own
        // scene.
        engine::Destroy(manager->GetSceneObject());
        Step();
    }
}

TEST_F(GameOverStateTest, TheBonusButtonFollowsItsRewardWhileTheResultsShow) {
    RewardBackend::ClaimReward = &AcceptedClaim;
    Reach(500, 100);
    EXPECT_TRUE(BonusPressable()) << "a key never claimed is available";
    Step(6);  // past the reward manager's reset, which the game manager starts when it is enabled

    Claim("SomeOtherReward").Forget();
    Step();
    EXPECT_TRUE(BonusPressable()) << "another key changes nothing";
    Claim("ResultsBonusCoins").Forget();
    Step();
    EXPECT_FALSE(BonusPressable());

    manager->SwitchState("Loadout");
    // Switched on by hand, so that a handler still subscribed could show itself by switching it
    // off.
    results->_adForSoftCurrencyButton->SetInteractable(true);
    Claim("ResultsBonusCoins").Forget();
    Step();
    EXPECT_TRUE(BonusPressable()) << "left results no longer follow the reward";

    track->SetScore(500);
    manager->SwitchState("GameOver");
    // No claim happens after re-entry, so the button's state comes from the availability looked up
    // on entering.
    EXPECT_FALSE(BonusPressable()) << "a claimed bonus is not offered again on the next results";
}

TEST_F(GameOverStateTest, ACompleteMissionOpensTheMissionsPopup) {
    Reach(500, 100);
    EXPECT_FALSE(popup->ActiveSelf()) << "no mission complete";
    manager->SwitchState("Loadout");

    PlayerData& profile = *PlayerData::instance();
    ASSERT_FALSE(profile.missions.empty());
    // Progress equal to the maximum completes the mission.
    profile.missions.back()->progress = profile.missions.back()->max;
    // Closed by hand, so that only entering the results can have opened it.
    popup->SetActive(false);
    track->SetScore(500);
    manager->SwitchState("GameOver");
    EXPECT_TRUE(popup->ActiveSelf());
}

}  // namespace
}  // namespace game
