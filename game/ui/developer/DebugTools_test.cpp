/*
 * Runs the developer panel and the on-screen console inside the engine fixture, with a scene and a
 * player profile created for each test. The tests check that the panel removes itself, that cheats
 * reach the saved profile, that the wipe spares billing's keys, and that the console trims and
 * orders its text.
 */
#include "game/ui/developer/DebugTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/ui/developer/ConsoleToGUI.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class DeveloperToolsTest : public testsupport::EngineTest {
protected:
    DeveloperToolsTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        engine::SceneManager::CreateScene("Main");
        PlayerData::Destroy();
        PlayerData::Create();
        // The console text is shared and static, so lines from an earlier test would otherwise
        // still be there.
        ConsoleToGUI::ResetLog();
    }
    ~DeveloperToolsTest() override { PlayerData::Destroy(); }
};

TEST_F(DeveloperToolsTest, ThePanelIsGoneAfterItsFirstFrame) {
    engine::SceneObject& panel = engine::SceneObject::Create("DebugPanel");
    engine::Ref<DebugTools> tools(&panel.AddComponent<DebugTools>());
    Step(2);
    // The reference turns empty once the panel's object is destroyed.
    EXPECT_FALSE(tools);
}

TEST_F(DeveloperToolsTest, CheatsChangeTheSavedProfile) {
    // No frame is stepped in this test, so Start does not remove the panel while it is in use.
    DebugTools& tools = engine::SceneObject::Create("Panel").AddComponent<DebugTools>();
    tools.AddHighscore();
    EXPECT_EQ(PlayerData::instance()->HighScore().Score, 3500);
    tools.AddHighscore();
    EXPECT_EQ(PlayerData::instance()->HighScore().Score, 7000);
    std::int32_t coins = PlayerData::instance()->wallet.Coins();
    tools.Rosebud();
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), coins + 10000);
    // Creating the profile again makes it load what was stored, which shows that the cheats saved
    // and did not just change memory.
    PlayerData::Destroy();
    PlayerData::Create();
    EXPECT_EQ(PlayerData::instance()->HighScore().Score, 7000) << "saved";
    EXPECT_EQ(PlayerData::instance()->wallet.Coins(), coins + 10000);
}

TEST_F(DeveloperToolsTest, ThePreferenceWipeKeepsWhatBillingNeedsToFinishPurchases) {
    const std::vector<std::string> kept = DebugTools::KeptPreferences();
    ASSERT_EQ(kept.size(), 4u);
    // The literal pins the stored name: with a changed key, purchases saved under the old one
    // would not be found.
    EXPECT_EQ(kept[0], "com.hollin.zentari.ztcore_pending_purchase");
    for (const std::string& key : kept) {
        engine::Preferences::SetString(key, "kept: " + key);
    }
    // This key is not on the kept list, so it shows that the wipe really deletes.
    engine::Preferences::SetInt("LastReviewChosenKey", 1);
    engine::SceneObject::Create("Panel").AddComponent<DebugTools>().ClearPlayerPrefs();
    engine::Preferences::Reload();
    EXPECT_FALSE(engine::Preferences::HasKey("LastReviewChosenKey"));
    for (const std::string& key : kept) {
        EXPECT_EQ(engine::Preferences::GetString(key), "kept: " + key);
    }
}

TEST_F(DeveloperToolsTest, TheConsoleKeepsTheNewestMessagesFirstWithinItsLimit) {
    engine::SceneObject& object = engine::SceneObject::Create("Console");
    auto& console = object.AddComponent<ConsoleToGUI>();
    console._textArea = &engine::SceneObject::Create("Text", &object.GetTransform()).AddComponent<engine::Text>();
    // 4998 characters and the line break make 4999, just under the limit, so nothing is cut yet.
    console.Log(std::string(4998, 'o'), "", engine::LogLevel::Info);
    EXPECT_EQ(ConsoleToGUI::MyLog().size(), 4999u);
    // Eleven more characters bring the text to 5010, past 5000, and it is cut to 4000 with the new
    // line in front.
    console.Log("0123456789", "", engine::LogLevel::Info);
    std::string log = ConsoleToGUI::MyLog();
    EXPECT_EQ(log.size(), 4000u);
    EXPECT_EQ(log.substr(0, 11), "0123456789\n");
    engine::Log::Info("from the game", "Tag");
    // The label changes only in Update, so a frame has to run first.
    Step();
    EXPECT_EQ(console._textArea->GetText().rfind("[Tag] from the game\n", 0), 0u);
    // Deactivating the object disables the console, which removes its log handler.
    object.SetActive(false);
    engine::Log::Info("while disabled");
    EXPECT_EQ(ConsoleToGUI::MyLog().find("while disabled"), std::string::npos);
}

}  // namespace
}  // namespace game
