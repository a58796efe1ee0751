/*
 * Checks the program's answers against Settings and the environment, and its recorded requests
 * against Reset. Settings, Application and Screen keep process-wide state, so the fixture resets
 * all three around each test. Tests that need a variable or a folder set it up locally, through
 * ScopedEnv and TempDir objects.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testsupport::ScopedEnv;

class ApplicationTest : public ::testing::Test {
protected:
    // Resetting on the way in as well keeps values left by other suites in the same process out of
    // the first test.
    ApplicationTest() { ResetAll(); }
    ~ApplicationTest() override { ResetAll(); }
    static void ResetAll() {
        Settings::Reset();
        Application::Reset();
        Screen::Reset();
    }
};

TEST_F(ApplicationTest, ShippedSettingsGiveThePhoneDefaults) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::Identifier(), "com.grendova.ztqm_tessaly");
    EXPECT_EQ(Application::SystemLanguage(), "English");
    EXPECT_EQ(Settings::GetString("first_scene"), "EntryPointLoading");
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 420.0f);
    EXPECT_EQ(SystemInfo::DeviceModel(), "Desktop");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Linux");
}

TEST_F(ApplicationTest, DataFolderComesFromTheSettingThenXdgThenHome) {
    // Declared first and therefore destroyed last, after the variables that point into it.
    testsupport::TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", (dir.Path() / "xdg").c_str());
    ScopedEnv home("HOME", (dir.Path() / "home").c_str());

    Settings::Set("data_dir", (dir.Path() / "set" / "nested").string());
    EXPECT_EQ(Application::PersistentDataPath(), dir.Path() / "set" / "nested");
    // Neither "set" nor "nested" existed, so the whole chain of folders has to be created.
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "set" / "nested"));

    // An empty setting counts as none, which lets the environment decide.
    Settings::Set("data_dir", "");
    EXPECT_EQ(Application::PersistentDataPath(), dir.Path() / "xdg" / "tessaly");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "xdg" / "tessaly"));

    // Replaces the absolute value set above. A relative one is passed over, so the answer moves on
    // to HOME although XDG_DATA_HOME is set.
    ScopedEnv relativeXdg("XDG_DATA_HOME", "relative");
    EXPECT_EQ(Application::PersistentDataPath(), dir.Path() / "home" / ".local" / "share" / "tessaly");
}

TEST_F(ApplicationTest, AssetsFolderComesFromTheSettingThenTheEnvironment) {
    Settings::Set("assets_dir", "/from/setting");
    EXPECT_EQ(Application::AssetsPath(), "/from/setting");

    ScopedEnv env("TESSALY_ASSETS_DIR", "/from/env");
    // Emptied after the variable is set; while the setting has a text, the variable is not
    // consulted.
    Settings::Set("assets_dir", "");
    EXPECT_EQ(Application::AssetsPath(), "/from/env");
}

TEST_F(ApplicationTest, PlatformNamesAndUnknownOnes) {
    const std::pair<const char*, RuntimePlatform> cases[] = {
        {"Android", RuntimePlatform::Android},
        {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
        {"LinuxEditor", RuntimePlatform::LinuxEditor},
        {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
    };
    for (const auto& [name, platform] : cases) {
        Settings::Set("platform", name);
        EXPECT_EQ(Application::Platform(), platform) << name;
        // Compares the characters, since both sides are C strings and their addresses may differ.
        EXPECT_STREQ(RuntimePlatformName(platform), name);
        EXPECT_EQ(Application::IsEditor(), platform == RuntimePlatform::LinuxEditor) << name;
    }

    LogCapture log;
    // Differs from a known name by case alone, which is enough to make it unknown. Two reads
    // follow, and the single warning shows that the repeat stays quiet.
    Settings::Set("platform", "android");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'android'"), 1);
}

TEST_F(ApplicationTest, QuitAndOpenURLAreRecordedUntilReset) {
    LogCapture log;
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    // Quotes, spaces and semicolons have to come back unchanged: the address is stored as plain
    // text, without escaping.
    Application::OpenURL("https://example.test/delete?user=1&x='; rm -rf /'");

    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.test/delete?user=1&x='; rm -rf /'");
    EXPECT_EQ(log.Count(LogLevel::Info, "https://example.test/delete"), 1);

    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::LastOpenedURL(), "");
}

}  // namespace
}  // namespace engine
