// The scripted player on a run of the committed track, character and theme: it plays until it
// dies by itself, reports what the run shows, and the same seeds play the same run again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // the report lines

#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/CountDownScreen.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::bot {
namespace {

constexpr int kFramesPerSecond = 30;
// "Dies by itself within a few minutes of game time."
constexpr int kMaxRunFrames = 4 * 60 * kFramesPerSecond;

class BotRunTest : public testsupport::EngineTest {
protected:
    BotRunTest() {
        game::testing::RegisterAllTypes();
        engine::SceneManager::CreateScene("Game");
        game::ThemeDatabase::Reset();
        game::CountDownScreen::Reset();
        game::PlayerData::Destroy();
        game::PlayerData::Create();
        game::ThemeDatabase::LoadDatabase();
        Step();
    }
    ~BotRunTest() override {
        game::Coin::coinPool.reset();
        game::ThemeDatabase::Reset();
        game::PlayerData::Destroy();
    }

    // One run as the game scene plays it: the track loads, counts down and releases the runner;
    // the last life lost stops it, as the run state does. Returns the player's report line.
    std::string PlayRun(int trackSeed, std::int64_t playerSeed, std::int32_t runs = 0) {
        engine::Random::InitState(trackSeed);
        rig = std::make_unique<game::testing::RunnerRig>();
        rig->track->SetTrackSeed(trackSeed);
        engine::SceneObject& object = engine::SceneObject::Create("ScriptedPlayer");
        player = &object.AddComponent<ScriptedPlayer>();
        player->Configure(playerSeed, runs);
        reports.clear();
        player->RunEnded.Add([this](const RunReport& report) { reports.push_back(report); });
        game::CharacterInputController* controller = rig->controller;
        controller->LifeController.NoLife.Add([controller] { controller->StopMoving(); });
        return PlayAgain();
    }

    // The next run on the same track and player, as the results screen's run-again starts it.
    std::string PlayAgain() {
        const std::int32_t before = player->RunsDone();
        rig->track->Begin().Forget();
        for (int frame = 0; frame < 120 && !rig->track->IsLoaded(); ++frame) {
            Step();
        }
        EXPECT_TRUE(rig->track->IsLoaded());
        rig->track->CountDownEnded();
        for (int frame = 0; frame < kMaxRunFrames && player->RunsDone() == before; ++frame) {
            Step();
        }
        EXPECT_EQ(player->RunsDone(), before + 1) << "the player dies by itself within a few minutes";
        return reports.empty() ? std::string() : reports.back().ToJsonLine();
    }

    void EndRun() {
        rig->track->End();
        engine::Destroy(player->GetSceneObject());
        engine::Destroy(rig->runnerObject->GetTransform().GetSceneObject());
        engine::Destroy(rig->track->GetSceneObject());
        Step();
        rig.reset();
    }

    static nlohmann::json WithoutWallTime(const std::string& line) {
        nlohmann::json parsed = nlohmann::json::parse(line);
        parsed.erase("wallMs");
        return parsed;
    }

    std::unique_ptr<game::testing::RunnerRig> rig;
    ScriptedPlayer* player = nullptr;
    std::vector<RunReport> reports;
};

TEST_F(BotRunTest, PlaysUntilItDiesAndReportsWhatTheRunShows) {
    std::string line = PlayRun(11, 5);
    ASSERT_FALSE(line.empty());
    nlohmann::json report = nlohmann::json::parse(line);
    for (const char* key : {"run", "seed", "score", "distance", "coins", "premia", "hits", "frames", "wallMs"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
    EXPECT_EQ(report["run"], 1);
    EXPECT_EQ(report["seed"], 5);
    EXPECT_GE(report["hits"].get<int>(), 1) << "a run ends on a hit";
    EXPECT_GT(report["frames"].get<int>(), 10 * kFramesPerSecond) << "it dodges for a while first";
    EXPECT_NEAR(report["distance"].get<double>(), rig->track->WorldDistance(), 0.01);
    EXPECT_EQ(report["score"].get<int>(), rig->track->Score());
    EXPECT_EQ(report["coins"].get<int>(), rig->controller->coins());
    EXPECT_GT(report["score"].get<int>(), 0);
}

TEST_F(BotRunTest, TheSameSeedsPlayTheSameRunAndAnotherPlayerSeedPlaysItsOwn) {
    nlohmann::json first = WithoutWallTime(PlayRun(23, 9));
    EndRun();
    nlohmann::json again = WithoutWallTime(PlayRun(23, 9));
    EndRun();
    nlohmann::json other = WithoutWallTime(PlayRun(23, 10));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other) << "the player's seed draws its own lapses";
}

TEST_F(BotRunTest, NumbersItsRunsAndQuitsTheGameAfterTheLast) {
    PlayRun(31, 4, 3);
    for (int run = 2; run <= 3; ++run) {
        EXPECT_FALSE(engine::Application::IsQuitRequested()) << "before run " << run;
        rig->track->End();
        Step();
        PlayAgain();
    }
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    ASSERT_EQ(reports.size(), 3u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].run, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(reports[i].seed, 4);
        EXPECT_GT(reports[i].frames, 0);
    }
}

}  // namespace
}  // namespace tessaly::bot
