#include "foundation/utils/StringExtension.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"

namespace foundation {
namespace {

TEST(StringExtension, CutsCountCharacters) {
    EXPECT_EQ(StringExtension::GetEndingCharacters("abcdef", 2), "ef");
    EXPECT_EQ(StringExtension::GetEndingCharacters("abcdef", 10), "abcdef");
    EXPECT_EQ(StringExtension::GetEndingCharacters("abcdef", 6), "abcdef");
    EXPECT_EQ(StringExtension::GetStartingCharacters("abcdef", 2), "ab");
    EXPECT_EQ(StringExtension::GetStartingCharacters("abcdef", 0), "");
    EXPECT_EQ(StringExtension::GetEndingCharacters("caf\u00E9s", 2), "\u00E9s");
    EXPECT_THROW(StringExtension::GetEndingCharacters("abc", -1), std::out_of_range);
}

TEST(StringExtension, AppendTimeStampUsesLocalTimeAndDropsTheFolder) {
    using namespace std::chrono;
    // 02:04:05.678 UTC, one hour ahead locally.
    sys_time<milliseconds> utc = sys_days{year{2024} / 1 / 2} + hours{2} + minutes{4} + seconds{5} + milliseconds{678};
    engine::Time::SetWallClock(engine::WallClock::Fixed(utc, 3600));
    EXPECT_EQ(StringExtension::AppendTimeStamp("logs/run.txt"), "run20240102030405678.txt");
    EXPECT_EQ(StringExtension::AppendTimeStamp("notes"), "notes20240102030405678");
    engine::Time::SetWallClock(engine::WallClock::System());
}

TEST(StringExtension, SmallTextHelpers) {
    EXPECT_EQ(StringExtension::GetRealAssetPath("Assets/Resources/UI/icon.png"), "UI/icon");
    EXPECT_EQ(StringExtension::GetRealAssetPath("Assets/Resources/Runner/Coin.prefab"), "Runner/Coin");
    EXPECT_EQ(StringExtension::GetRealAssetPath("Runner/Coin.mat"), "Runner/Coin");

    std::u16string secret = u"Hello \u00E9";
    std::u16string hidden = StringExtension::Cypher(secret, 0x12345);
    EXPECT_NE(hidden, secret);
    EXPECT_EQ(StringExtension::Cypher(hidden, 0x12345), secret);

    EXPECT_EQ(StringExtension::FirstLetterToUpper("player"), "Player");
    EXPECT_EQ(StringExtension::FirstLetterToUpper("p"), "P");
    EXPECT_EQ(StringExtension::FirstLetterToUpper(""), "");

    EXPECT_FALSE(StringExtension::ContainsNonASCII("plain text~"));
    EXPECT_TRUE(StringExtension::ContainsNonASCII("caf\u00E9"));
}

}  // namespace
}  // namespace foundation
