/*
 * Checks both directions over every byte value, then mixed-case, empty and malformed text.
 */
#include "foundation/security/HexString.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(HexString, EveryByteRoundTripsAsTwoLowerCaseDigits) {
    Bytes all;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never reach 256.
    for (int value = 0; value < 256; ++value) {
        all.push_back(static_cast<std::uint8_t>(value));
    }

    std::string text = HexString::ToHexString(all);

    EXPECT_EQ(text.size(), 512u);
    EXPECT_EQ(text.substr(0, 8), "00010203");
    EXPECT_EQ(text.substr(text.size() - 8), "fcfdfeff");
    EXPECT_EQ(HexString::ToByteArray(text), all);
    EXPECT_EQ(HexString::ToByteArray("DEADbeef"), (Bytes{0xde, 0xad, 0xbe, 0xef}));
    EXPECT_EQ(HexString::ToHexString({}), "");
    EXPECT_TRUE(HexString::ToByteArray("").empty());
}

TEST(HexString, MalformedTextIsRefused) {
    // Besides an odd length and a letter past 'f', these include a sign, a space and a prefix that
    // strtol would accept.
    for (std::string_view bad : {"abc", "0g", "+1", " 1", "0x"}) {
        EXPECT_THROW(HexString::ToByteArray(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace foundation
