/*
 * Table-driven checks pin down the e-mail and password rules, the enum parsing and the UTF-16 byte
 * layout. Two small enums with their name tables feed the parsing tests: one has consecutive
 * values from zero, the other has values that combine as bits. Standard output is captured around
 * parsing calls because a failure shows there as well as in the returned member. The exact-name
 * lookup of StringExtension is tested here too, on the same enum.
 */
#include "foundation/utils/StringUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/utils/StringExtension.h"

namespace foundation {
namespace {

enum class ConnectionType { Wifi = 0, Cellular = 1, Offline = 2, Unavailable = 3 };
// Both equals Sound | Music, so that pair combines into a member; Vibration added to Both gives 7,
// which is none.
enum class Features : std::uint8_t { Sound = 1, Music = 2, Both = 3, Vibration = 4 };

}  // namespace
}  // namespace foundation

// The specialization has to stand outside namespace foundation, and before the first parse that
// would instantiate the table for this enum.
template <>
struct engine::EnumNames<foundation::ConnectionType> {
    using E = foundation::ConnectionType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Wifi, "Wifi"}, {E::Cellular, "Cellular"}, {E::Offline, "Offline"}, {E::Unavailable, "Unavailable"}}};
};

template <>
struct engine::EnumNames<foundation::Features> {
    using E = foundation::Features;
    // Vibration comes first although Sound has the smallest value, so a fallback that took the
    // first entry would be noticed.
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Vibration, "Vibration"}, {E::Sound, "Sound"}, {E::Music, "Music"}, {E::Both, "Both"}}};
};

namespace foundation {
namespace {

TEST(StringUtils, EmailPattern) {
    // "a..b@x..y" is accepted since the pattern asks only for a dot with something on both sides.
    // The rejected cases include white space at the end, which is not trimmed, and U+00A0, a
    // no-break space outside ASCII.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"player@example.com", true},
        {"first.last@mail.example.org", true},
        {"a@b.c", true},
        {"a..b@x..y", true},
        {"player@localhost", false},
        {"player@example.", false},
        {"player@.com", false},
        {"@example.com", false},
        {"play er@example.com", false},
        {"player@example.com ", false},
        {"player@example.com\n", false},
        {"player@exa\tmple.com", false},
        {"player@ex\u00A0ample.com", false},
        {"a@b@example.com", false},
        {"", false},
    };
    for (const auto& [email, valid] : cases) {
        EXPECT_EQ(StringUtils::IsValidEmail(email), valid) << email;
    }
}

TEST(StringUtils, PasswordRule) {
    // The accented and emoji rows separate UTF-16 units from bytes and from characters: three
    // accented letters take six bytes but only three units, so they fail.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"abcde", false},
        {"abcdef", true},
        {"abc def", false},
        {"abc\tde", true},
        {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", true},  // six characters, twelve bytes
        {"\u00E9\u00E9\u00E9", false},
        {"\U0001F600\U0001F600\U0001F600", true},  // three characters, six UTF-16 units
    };
    for (const auto& [password, valid] : cases) {
        EXPECT_EQ(StringUtils::IsValidPassword(password), valid) << password;
    }
}

TEST(StringUtils, ParseEnumAcceptsNamesNumbersAndNameLists) {
    const std::vector<std::pair<std::string, ConnectionType>> cases = {
        {"wifi", ConnectionType::Wifi},
        {"  OFFLINE ", ConnectionType::Offline},
        {"1", ConnectionType::Cellular},
        {"+3", ConnectionType::Unavailable},
    };
    for (const auto& [text, expected] : cases) {
        // Each capture has to be ended by GetCapturedStdout before the next begins, as GoogleTest
        // allows one stdout capture at a time.
        testing::internal::CaptureStdout();
        EXPECT_EQ(StringUtils::ParseEnum<ConnectionType>(text), expected) << text;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << text;
    }
    EXPECT_EQ(StringUtils::ParseEnum<Features>("sound, Music"), Features::Both);
}

TEST(StringUtils, ParseEnumFailuresAnswerTheLowestMemberAndSaySoOnStandardOutput) {
    // These fail at different stages: blanks trim to nothing, "7" and "-1" are read as numbers but
    // name no member, "1.5" leaves text after the number, "Wifi," ends in an empty name, and
    // "Wifi;Offline" is looked up as one name.
    const std::vector<std::string> failures = {"", "  ", "Bluetooth", "7", "-1", "1.5", "Wifi,", "Wifi;Offline"};
    for (const std::string& text : failures) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(StringUtils::ParseEnum<ConnectionType>(text), ConnectionType::Wifi) << text;
        EXPECT_NE(testing::internal::GetCapturedStdout(), "") << text;
    }
    // The combination names no member; the lowest by value, not the table's first entry.
    testing::internal::CaptureStdout();
    EXPECT_EQ(StringUtils::ParseEnum<Features>("Both, Vibration"), Features::Sound);
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST(StringUtils, BytesAreLittleEndianUtf16) {
    EXPECT_EQ(StringUtils::GetBytes("A\u00E9"), (std::vector<std::uint8_t>{0x41, 0x00, 0xE9, 0x00}));
    // The surrogate pair D83D DE00, each unit stored low byte first.
    EXPECT_EQ(StringUtils::GetBytes("\U0001F600"), (std::vector<std::uint8_t>{0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(StringUtils::GetString(StringUtils::GetBytes("h\u00E9llo \U0001F600")), "h\u00E9llo \U0001F600");
    EXPECT_THROW(StringUtils::GetString({0x41, 0x00, 0x42}), std::invalid_argument);
}

// The fallback passed in differs from what a lenient parse would give, so "wifi" and "1" show that
// neither letter case nor numbers are accepted.
TEST(StringExtension, ToEnumNeedsTheExactName) {
    EXPECT_EQ(StringExtension::ToEnum("Wifi", ConnectionType::Unavailable), ConnectionType::Wifi);
    EXPECT_EQ(StringExtension::ToEnum("wifi", ConnectionType::Unavailable), ConnectionType::Unavailable);
    EXPECT_EQ(StringExtension::ToEnum("1", ConnectionType::Unavailable), ConnectionType::Unavailable);
    EXPECT_EQ(StringExtension::ToEnum("", ConnectionType::Offline), ConnectionType::Offline);
}

}  // namespace
}  // namespace foundation
