// A session that goes shopping before it plays: from the menu into the shop, a character
// bought with the mouse's clicks, back to the menu, and then the scripted player's run from the
// menu's Play button as ever. The purchase and the run's coins both reach the save.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiTestDriver.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/character/Coin.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/shop/ShopUI.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::bot {
namespace {

constexpr std::int32_t kCoins = 2000;
constexpr std::int32_t kRangerPrice = 1500;
constexpr const char* kRanger = "RangerArmorName";
constexpr int kMaxFrames = 5 * 60 * 30;

class ShopSessionTest : public testsupport::EngineTest {
protected:
    ShopSessionTest() { Forget(); }
    ~ShopSessionTest() override {
        game::Coin::coinPool.reset();
        Forget();
    }

    static void Forget() {
        game::ThemeDatabase::Reset();
        game::CharacterDatabase::Reset();
        game::ConsumableDatabase::Reset();
        game::CountDownScreen::Reset();
        game::WaitingScreen::Reset();
        game::ShopUI::Reset();
        game::PlayerData::Destroy();
    }

    // A profile past the tutorial, with coins to spend, in the session's data folder.
    void WriteProfile() {
        game::PlayerData::Create();
        game::PlayerData& profile = *game::PlayerData::instance();
        profile.tutorialDone = true;
        profile.ftueLevel = 2;
        profile.wallet.SetCoins(kCoins);
        ASSERT_TRUE(profile.TrySave());
        game::PlayerData::Destroy();
    }

    bool Click(engine::UiTestDriver& driver, const char* path, int waitFrames = 60) {
        for (int frame = 0; frame < waitFrames && engine::UiTestDriver::Find(path) == nullptr; ++frame) {
            GetEngine().Step();
        }
        return driver.Click(path);
    }

    static bool Owns(const char* name) {
        const auto& owned = game::PlayerData::instance()->characters;
        return std::find(owned.begin(), owned.end(), name) != owned.end();
    }
};

TEST_F(ShopSessionTest, ACharacterBoughtInTheShopThenARunFromTheMenu) {
    WriteProfile();
    StartOptions options;
    options.seed = 11;
    options.firstScene = "main";
    options.dataFolder = DataDir();
    options.scriptedPlayer = true;
    options.runs = 1;
    ScriptedPlayer* player = StartGame(options);
    ASSERT_NE(player, nullptr);
    std::vector<RunReport> reports;
    player->RunEnded.Add([&reports](const RunReport& report) { reports.push_back(report); });

    engine::UiTestDriver driver(GetEngine());
    ASSERT_TRUE(Click(driver, "MenuCanvas/ShopButton"));
    const std::string row = std::string("ShopCanvas/CharacterTab/Rows/") + kRanger;
    ASSERT_TRUE(Click(driver, row.c_str())) << "the shop lists the ranger";
    ASSERT_TRUE(Click(driver, "ShopCanvas/CharacterTab/BuyButton"));
    ASSERT_TRUE(Owns(kRanger));
    // Buying a character may ask for a review; the player answers "later".
    Step(3);
    if (engine::UiTestDriver::Find(MenuPresser::k_ReviewLaterButton) != nullptr) {
        ASSERT_TRUE(driver.Click(MenuPresser::k_ReviewLaterButton));
    }
    ASSERT_TRUE(Click(driver, "ShopCanvas/Close"));
    Step(3);
    ASSERT_FALSE(game::ShopUI::IsVisible());

    MenuPresser menus(GetEngine(), *player);
    GetEngine().RunFrames(kMaxFrames, engine::Engine::kFixedStep, [&menus] { menus.Tick(); });
    ASSERT_TRUE(engine::Application::IsQuitRequested()) << "the run from the menu was played";
    ASSERT_EQ(reports.size(), 1U);

    game::PlayerData::Destroy();
    game::PlayerData::Create();
    EXPECT_TRUE(Owns(kRanger)) << "the save holds the purchase";
    EXPECT_EQ(game::PlayerData::instance()->wallet.Coins(), kCoins - kRangerPrice + reports[0].coins);
}

}  // namespace
}  // namespace tessaly::bot
