/*
 * Pins the exact text of a callback object name with a fixed GUID, then checks real GUIDs for
 * their form and for repeats.
 */
#include "foundation/plugins/CallbackObjectName.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace foundation {
namespace {

TEST(CallbackObjectNameTest, MethodHashAndGuidJoinAsTheNativeSideExpects) {
    const std::string guid = "0f8e2c1a-3b4d-4e5f-a6b7-c8d9e0f1a2b3";
    struct Case {
        const char* method;
        std::int32_t hash;
        const char* expected;
    };
    // Covers a hash longer than four digits, one padded to four, a negative one and the largest
    // positive one, with method names in either case.
    const Case cases[] = {
        {"getProduct", 0x1A2B3C, "GetProduct#1A2B3C"},
        {"startSdk", 0x2F, "StartSdk#002F"},          // at least four digits
        {"startSdk", -2, "StartSdk#FFFFFFFE"},        // a negative code as two's complement
        {"OpenApp", 0x7FFFFFFF, "OpenApp#7FFFFFFF"},  // already upper-case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallbackObjectName::Format(c.method, c.hash, guid), std::string(c.expected) + guid) << c.method;
    }
}

TEST(CallbackObjectNameTest, GuidsAreRandomVersionFourInTheStandardForm) {
    // The third group must start with 4 and the fourth with 8, 9, a or b, the bits NewGuid forces.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string guid = CallbackObjectName::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so a size of 200 means no GUID came twice.
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace foundation
