// The game played headless by the scripted player against the local services in-process: the
// session comes from the account service, the run's score is uploaded as the profile, and the
// record the game backend keeps afterwards holds the run's coins.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/game/AuthenticationController.h"
#include "analytics/AnalyticsAppInfo.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Engine.h"
#include "engine/tasks/TaskHandle.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/CountDownScreen.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace tessaly::bot {
namespace {

constexpr int kMaxFrames = 2 * 5 * 60 * 30;

class ProfileSyncSessionTest : public testsupport::EngineTest {
protected:
    ProfileSyncSessionTest() {
        _server.PointSettingsHere();
        game::ThemeDatabase::Reset();
        game::CountDownScreen::Reset();
        game::PlayerData::Destroy();
    }
    ~ProfileSyncSessionTest() override {
        game::Coin::coinPool.reset();
        game::ThemeDatabase::Reset();
        game::PlayerData::Destroy();
        sdk::BackendPlatformSdk::Uninstall();
    }

    std::optional<nlohmann::json> ServerProfile(const std::string& userId) {
        std::optional<std::string> record = _server.Services().Games().Profile(userId);
        if (!record) {
            return std::nullopt;
        }
        return nlohmann::json::parse(*record);
    }

    testsupport::LocalServer _server;
};

TEST_F(ProfileSyncSessionTest, ARunsCoinsReachTheAccountsProfileOnTheServer) {
    StartOptions options;
    options.seed = 11;
    options.firstScene = "main";
    options.scriptedPlayer = true;
    // The first run's results screen is left for the second run; that is where the score and
    // the profile go up.
    options.runs = 2;
    ScriptedPlayer* player = StartGame(options);
    ASSERT_NE(player, nullptr);
    game::AuthenticationController* controller = game::AuthenticationController::Instance();
    ASSERT_NE(controller, nullptr) << "the start-up makes the controller";
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [controller] { return controller->IsReady(); }));
    // A first install keeps no token: the anonymous sign-in the billing start-up makes then.
    if (!controller->HasSession()) {
        controller->AnonymousLogin().Forget();
    }
    std::vector<RunReport> reports;
    player->RunEnded.Add([&reports](const RunReport& report) { reports.push_back(report); });
    MenuPresser menus(GetEngine(), *player);
    GetEngine().RunFrames(kMaxFrames, engine::Engine::kFixedStep, [&menus] { menus.Tick(); });
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_TRUE(controller->HasSession());
    const std::string userId = controller->Session()->UserId();

    const std::int32_t coins = reports[0].coins;
    EXPECT_GT(coins, 0);
    std::optional<nlohmann::json> record;
    EXPECT_TRUE(testsupport::StepUntil(GetEngine(),
                                       [&] {
                                           record = ServerProfile(userId);
                                           return record && (*record)["wallet"]["Coins"] == coins;
                                       }))
        << "the server's profile holds the run's coins: " << (record ? record->dump() : "no record");
    EXPECT_EQ((*record)["highScore"]["Score"], reports[0].score);

    // Analytics tells the events by the session's user, signed in anonymously.
    game::AnalyticsLoggerProvider provider;
    engine::TaskHandle<void> built = engine::Start(provider.Init());
    ASSERT_TRUE(testsupport::StepUntil(GetEngine(), [&built] { return built.IsDone(); }));
    std::shared_ptr<analytics::AnalyticsAppInfo> info = provider.GetAppInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->UserId(), userId);
    EXPECT_FALSE(info->IsLoggedIn());
}

}  // namespace
}  // namespace tessaly::bot
