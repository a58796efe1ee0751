/*
 * Checks that names and numbers in the setting map to the expected reachability, that a number
 * outside the enum survives the cast, and that unusable text reads as offline with one warning.
 */
#include "engine/web/Reachability.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using testsupport::EngineTest;

TEST_F(EngineTest, TheSettingNamesOrNumbersTheReachability) {
    // Has to run before the first Set, which would hide the starting value.
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork) << "the file's default";
    struct Case {
        const char* setting;
        NetworkReachability expected;
    };
    for (const Case& c : {Case{"offline", NetworkReachability::NotReachable},
                          Case{"cellular", NetworkReachability::ReachableViaCarrierDataNetwork},
                          Case{"wifi", NetworkReachability::ReachableViaLocalAreaNetwork},
                          Case{"1", NetworkReachability::ReachableViaCarrierDataNetwork},
                          Case{"7", static_cast<NetworkReachability>(7)}}) {
        Settings::Set("network.reachability", c.setting);
        EXPECT_EQ(Reachability::Current(), c.expected) << c.setting;
    }
    // The capture must exist before Current runs, because the warning is logged inside that call.
    LogCapture capture;
    Settings::Set("network.reachability", "ethernet");
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "ethernet"), 1);
}

}  // namespace
}  // namespace engine
