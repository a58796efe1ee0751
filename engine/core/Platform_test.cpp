/*
 * Checks the fallbacks and caches of Screen and SystemInfo against a temporary data folder. The
 * fixture clears the shared state before and after each test, since it outlives any one of them.
 * Within a test, SystemInfo::Reset stands for a restart: it drops the cached id but leaves the
 * file.
 */
#include "engine/core/Platform.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() {
        ResetAll();
        // Must follow ResetAll, because Settings::Reset drops what Set stored.
        Settings::Set("data_dir", _dir.Path().string());
    }
    ~PlatformTest() override { ResetAll(); }
    static void ResetAll() {
        Settings::Reset();
        Screen::Reset();
        SystemInfo::Reset();
    }

    // Being a member, the folder is removed after the destructor's body has run, so the state is
    // reset while it still exists.
    testsupport::TempDir _dir;
};

TEST_F(PlatformTest, WindowSizeOverridesTheSettingsUntilReset) {
    Settings::Set("screen.width", 720);
    // Given as a text on purpose: GetInt reads "1280" as 1280.
    Settings::Set("screen.height", "1280");
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);

    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);

    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 720);
}

TEST_F(PlatformTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32U);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Files::ReadAll(_dir.Path() / "device_id"), id);

    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id) << "a restart reads the kept id";

    testsupport::TempDir other;
    // No Reset is needed here: the cached id is dropped because its folder no longer matches.
    Settings::Set("data_dir", other.Path().string());
    EXPECT_NE(SystemInfo::DeviceUniqueIdentifier(), id) << "another data folder is another install";
}

TEST_F(PlatformTest, DamagedDeviceIdFileIsReplaced) {
    ASSERT_TRUE(Files::WriteAtomic(_dir.Path() / "device_id", "not an id\n"));
    LogCapture log;

    std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32U);
    EXPECT_EQ(Files::ReadAll(_dir.Path() / "device_id"), id);
    EXPECT_EQ(log.Count(LogLevel::Warning, "damaged"), 1);
}

TEST_F(PlatformTest, AKilledWriteOfTheDeviceIdLeavesNoTempFileAfterTheNextRead) {
    // Written under a temp file's name, beside where the id will go, to stand for an interrupted
    // write.
    ASSERT_TRUE(Files::WriteAtomic(_dir.Path() / "device_id.tmp-999999999-0", "half an id"));
    std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32U);
    EXPECT_FALSE(Files::Exists(_dir.Path() / "device_id.tmp-999999999-0"));
}

}  // namespace
}  // namespace engine
