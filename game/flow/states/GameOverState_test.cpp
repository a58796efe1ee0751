#include "game/flow/states/GameOverState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/flow/states/StateTestFixture.h"

namespace game {
namespace {

TEST(GameOverRewardTest, ConstantPlusTheFlooredShareOfTheScore) {
    struct Case {
        std::int32_t constant;
        float factor;
        std::int32_t score;
        std::int32_t reward;
    };
    for (Case c : {Case{50, 0.1f, 1234, 173}, Case{50, 0.1f, 0, 50}, Case{0, 0.25f, 7, 1}, Case{10, 0.0f, 999, 10}}) {
        EXPECT_EQ(GameOverState::AdReward(c.constant, c.factor, c.score), c.reward) << c.score;
    }
}

class GameOverStateTest : public StateFlowTest {
protected:
    // The results of a run of `score` points, on day `today` of a profile created on day 100.
    void Reach(std::int32_t score, int today) {
        engine::Preferences::SetInt("CreationDate", 100);
        engine::Time::SetWallClock(engine::WallClock::Fixed(std::chrono::system_clock::time_point(
            std::chrono::seconds(static_cast<std::int64_t>(today) * 86400 + 3600))));
        GameOverState::s_TryAskingForReview = [this](const std::string& name) { reviews.push_back(name); };
        Build(true);
        track->SetScore(score);
        manager->SwitchState("GameOver");
    }

    std::vector<std::string> reviews;
};

TEST_F(GameOverStateTest, AReviewIsAskedForAfterALongRunFromTheFourthDay) {
    struct Case {
        std::int32_t score;
        int today;
        bool asked;
    };
    for (Case c : {Case{1000, 110, false}, Case{1001, 103, false}, Case{1001, 104, true}, Case{5000, 200, true}}) {
        SCOPED_TRACE(std::to_string(c.score) + " on day " + std::to_string(c.today));
        reviews.clear();
        Reach(c.score, c.today);
        EXPECT_EQ(reviews, c.asked ? std::vector<std::string>{"D4LongRun"} : std::vector<std::string>{});
        engine::Destroy(manager->GetSceneObject());
        Step();
    }
}

}  // namespace
}  // namespace game
