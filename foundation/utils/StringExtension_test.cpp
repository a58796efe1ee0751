#include "foundation/utils/StringExtension.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Time.h"

namespace foundation {
namespace {

TEST(StringExtension, CutsCountUtf16CodeUnits) {
    struct Cut {
        bool fromEnd;
        const char* text;
        int length;
        const char* expected;
    };
    const Cut cases[] = {
        {true, "abcdef", 2, "ef"},
        {true, "abcdef", 10, "abcdef"},
        {true, "abcdef", 6, "abcdef"},
        {false, "abcdef", 2, "ab"},
        {false, "abcdef", 0, ""},
        {true, "caf\u00E9s", 2, "\u00E9s"},
        // A character outside the basic plane is two code units, so it fills a cut of two.
        {true, "ab\U0001F600", 2, "\U0001F600"},
        {true, "a\U0001F600", 2, "\U0001F600"},
        {true, "a\U0001F600", 3, "a\U0001F600"},
        {false, "\U0001F600bc", 2, "\U0001F600"},
        {false, "\U0001F600bc", 3, "\U0001F600b"},
        // Half a pair cannot be written in UTF-8: it reads as the replacement character.
        {false, "\U0001F600bc", 1, "\uFFFD"},
    };
    for (const Cut& c : cases) {
        const std::string cut = c.fromEnd ? StringExtension::GetEndingCharacters(c.text, c.length)
                                          : StringExtension::GetStartingCharacters(c.text, c.length);
        EXPECT_EQ(cut, c.expected) << c.text << (c.fromEnd ? " last " : " first ") << c.length;
    }
    EXPECT_THROW(StringExtension::GetEndingCharacters("abc", -1), std::out_of_range);
}

TEST(StringExtension, FirstLetterToUpperCasesLettersBeyondAscii) {
    const std::pair<const char*, const char*> cases[] = {
        {"\u00E9lan", "\u00C9lan"},                    // e acute
        {"\u00FC", "\u00DC"},                          // one letter, upper-cased whole
        {"\u03B1\u03B2", "\u0391\u03B2"},              // Greek: only the first letter
        {"\u0436\u0443\u043A", "\u0416\u0443\u043A"},  // Cyrillic
        {"\u00DFe", "\u00DFe"},                        // sharp s has no single upper-case letter
        {"1abc", "1abc"},
        {"\U0001F600a", "\U0001F600a"},  // a first code unit that is half a pair stays
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtension::FirstLetterToUpper(text), expected) << text;
    }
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
