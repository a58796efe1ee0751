/*
 * Drives the mapping through the "network.reachability" setting, which stands in for the device's
 * real connection.
 */
#include "foundation/net/ConnectivityUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

using testsupport::EngineTest;
using ConnectionType = ConnectivityUtils::ConnectionType;

TEST_F(EngineTest, MapsTheEnginesReachability) {
    struct Case {
        const char* reachability;
        ConnectionType expected;
    };
    // Besides the numbers of the three named states, the table covers a word that must read as
    // offline, and 3 and -1, which lie on either side of the named range.
    for (const Case& c : {Case{"0", ConnectionType::Offline}, Case{"1", ConnectionType::Cellular},
                          Case{"2", ConnectionType::Wifi}, Case{"offline", ConnectionType::Offline},
                          Case{"3", ConnectionType::Unavailable}, Case{"-1", ConnectionType::Unavailable}}) {
        engine::Settings::Set("network.reachability", c.reachability);
        EXPECT_EQ(ConnectivityUtils::GetConnectivityStatus(), c.expected) << c.reachability;
    }
}

}  // namespace
}  // namespace foundation
