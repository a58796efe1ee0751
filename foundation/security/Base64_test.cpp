/*
 * Checks Base64 against published pairs in both directions, then white space and malformed input.
 */
#include "foundation/security/Base64.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// RFC 4648 section 10.
TEST(Base64, MatchesThePublishedVectorsBothWays) {
    // Lengths 0 to 6 cover each remainder modulo 3, so two, one and no padding characters.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        Bytes decoded = Base64::Decode(encoded);
        EXPECT_EQ(AsText(decoded), plain) << encoded;
    }
    Bytes wrapped = Base64::Decode(" Zm9v\r\nYmFy\n");
    EXPECT_EQ(AsText(wrapped), "foobar");
}

TEST(Base64, MalformedTextIsRefused) {
    // In order: two wrong lengths, too much padding, text after padding, a foreign character, and
    // padding inside a group.
    for (std::string_view bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm=v"}) {
        EXPECT_THROW(Base64::Decode(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace foundation
