/*
 * Checks the theme table through its public calls, with small theme documents registered under the
 * label the database loads. Each test registers its entries, starts the load and steps the engine
 * to let it end. The table is static, so the fixture resets it on both sides of a test.
 */
#include "game/runner/themes/ThemeDatabase.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class ThemeDatabaseTest : public testsupport::EngineTest {
protected:
    ThemeDatabaseTest() {
        foundation::RegisterFoundationTypes();
        // The theme type has to be registered before a document of type "ThemeData" can be turned
        // into an object.
        RegisterGameTypes();
        ThemeDatabase::Reset();
    }
    ~ThemeDatabaseTest() override { ThemeDatabase::Reset(); }

    // Adds the document under a key of its own and a catalogue entry that leads from the address
    // to that key. The label on the entry is what makes LoadAll pick it up.
    static void AddTheme(const std::string& address, const std::string& name, int cost) {
        std::string key = "test/" + address;
        engine::Assets::AddDocument(key, {{"type", "ThemeData"}, {"fields", {{"themeName", name}, {"cost", cost}}}});
        engine::Addressables::AddEntry({address, key, {ThemeDatabase::kLabel}});
    }
};

TEST_F(ThemeDatabaseTest, ThemesLoadByLabelAndTheFirstOfANameStays) {
    AddTheme("Themes/Dawn", "Dawn", 1);
    AddTheme("Themes/DawnAgain", "Dawn", 2);
    AddTheme("Themes/Night", "Night", 3);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Dawn"), nullptr) << "nothing before the load starts";
    EXPECT_FALSE(ThemeDatabase::dictionnary().has_value());

    ThemeDatabase::LoadDatabase();
    EXPECT_TRUE(ThemeDatabase::dictionnary().has_value());
    // The table exists at once but is still being filled: the load ends during the Step below.
    EXPECT_FALSE(ThemeDatabase::loaded());
    Step();
    ASSERT_TRUE(ThemeDatabase::loaded());
    ASSERT_NE(ThemeDatabase::GetThemeData("Dawn"), nullptr);
    // Both Dawn themes load; cost 1 shows that the second, with cost 2, did not replace the first.
    EXPECT_EQ(ThemeDatabase::GetThemeData("Dawn")->cost, 1);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Night")->cost, 3);
    EXPECT_EQ(ThemeDatabase::GetThemeData("Dusk"), nullptr);
}

TEST_F(ThemeDatabaseTest, ALaterLoadChangesNothing) {
    AddTheme("Themes/Dawn", "Dawn", 1);
    ThemeDatabase::LoadDatabase();
    Step();
    // Night is added after the first load has ended, so only a second load could bring it in, and
    // the existing table prevents that.
    AddTheme("Themes/Night", "Night", 3);
    ThemeDatabase::LoadDatabase();
    Step();
    EXPECT_TRUE(ThemeDatabase::loaded());
    EXPECT_EQ(ThemeDatabase::GetThemeData("Night"), nullptr);
}

TEST_F(ThemeDatabaseTest, AFailedLabelStillEndsTheLoadSoTheMenuDoesNotWaitForever) {
    engine::LogCapture log;
    // The entry carries the label, but no document is added under its key, so the load fails.
    engine::Addressables::AddEntry({"Themes/Lost", "test/lost", {ThemeDatabase::kLabel}});
    ThemeDatabase::LoadDatabase();
    Step();
    EXPECT_TRUE(ThemeDatabase::loaded());
    EXPECT_EQ(ThemeDatabase::GetThemeData("Day"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unable to load themes themeData."), 1);
}

}  // namespace
}  // namespace game
