/*
 * Checks the preference store end to end through its public calls, with the data folder pointed at
 * a temporary one. The usual pattern is to set values, Save, then Reload, which discards memory so
 * that what is read next must have come from the file. Reset instead delays the load to the next
 * use, which lets a test plant a file or start capturing the log first. Damaged files are planted
 * on disk directly, and their set-aside copies are compared by content.
 */
#include "engine/io/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstring>  // std::memcmp: floats must come back bit for bit
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // Preferences is reset last, so its next use resolves the path with the new data_dir and not
    // one remembered from an earlier test.
    PreferencesTest() {
        Settings::Reset();
        Settings::Set("data_dir", _dir.Path().string());
        Preferences::Reset();
    }
    // The body runs before `_dir` is destroyed, so the store has dropped its values and path by
    // the time the folder object goes.
    ~PreferencesTest() override {
        Preferences::Reset();
        Settings::Reset();
    }

    std::filesystem::path File() const { return _dir.Path() / "preferences.json"; }

    testsupport::TempDir _dir;
};

// Compares representations because == treats -0.0 and 0.0 as equal, which would hide a lost sign.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(PreferencesTest, EveryTypeRoundTripsThroughSaveAndReload) {
    // The largest and smallest int sit exactly on the bounds IntFromJson accepts.
    const int ints[] = {0, -1, 19'000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // 16'777'217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded to
    // 16'777'216 and that must come back. The largest float sits on FloatFromJson's limit, and the
    // infinities travel as texts.
    const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, 16'777'217.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // The last string has an explicit length of 10, 3 + 1 + 6 bytes, so the NUL inside it is kept.
    const std::string strings[] = {"", "plain", "quote \" back\\slash\nnew line", "ünïcødé ✓",
                                   std::string("nul\0inside", 10)};
    for (int i : ints) {
        Preferences::SetInt("int" + std::to_string(i), i);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        Preferences::SetFloat("float" + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        Preferences::SetString("string" + std::to_string(i), strings[i]);
    }
    // Stored apart from the array because a NaN's bits need not survive the trip through text;
    // being a NaN is what counts.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(Preferences::Save());

    Preferences::Reload();
    for (int i : ints) {
        // The default 7 is not among the stored values, so a lost entry cannot pass unnoticed.
        EXPECT_EQ(Preferences::GetInt("int" + std::to_string(i), 7), i);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        float read = Preferences::GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_TRUE(SameBits(read, floats[i])) << floats[i] << " came back as " << read;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(Preferences::GetString("string" + std::to_string(i), "default"), strings[i]);
    }
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsReportedAndDoesNotStopTheSave) {
    LogCapture log;
    Preferences::SetString("bad", "a\xff");
    Preferences::SetInt("other", 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'bad'"), 1);
    // Memory still holds the raw byte; the replacement happens when the text is saved.
    EXPECT_EQ(Preferences::GetString("bad"), "a\xff");

    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    // EF BF BD is U+FFFD in UTF-8, standing in for the single byte 0xff.
    EXPECT_EQ(Preferences::GetString("bad"), "a\xef\xbf\xbd");
    EXPECT_EQ(Preferences::GetInt("other"), 3);
}

TEST_F(PreferencesTest, OnlySaveReachesTheDisk) {
    Preferences::SetInt("saved", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("saved", 2);
    Preferences::SetString("unsaved", "x");
    Preferences::DeleteKey("saved");

    Preferences::Reload();
    // The overwrite with 2 and the deletion were both in memory, so the file's 1 returns.
    EXPECT_EQ(Preferences::GetInt("saved"), 1);
    EXPECT_FALSE(Preferences::HasKey("unsaved"));

    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("saved"));
}

TEST_F(PreferencesTest, SaveBeforeAnyReadKeepsWhatTheFileHeld) {
    Preferences::SetString("token", "abc");
    ASSERT_TRUE(Preferences::Save());

    // Leaves the store unloaded, so the following Save has to read the file first or it would wipe
    // the token.
    Preferences::Reset();
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("token"), "abc");
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDefault) {
    Preferences::SetInt("key", 5);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("key", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("key", "d"), "d");
    EXPECT_TRUE(Preferences::HasKey("key"));

    Preferences::SetString("key", "5");
    EXPECT_EQ(Preferences::GetInt("key", -1), -1);
    EXPECT_EQ(Preferences::GetString("key"), "5");

    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    // The text "5" was saved in the string section, so it does not turn into an int on reload.
    EXPECT_EQ(Preferences::GetInt("key", -1), -1);
    EXPECT_EQ(Preferences::GetString("key"), "5");
}

// Returns contents rather than names, since the names carry the time. Sorting is needed because
// directory iteration has no fixed order.
std::vector<std::string> KeptFiles(const std::filesystem::path& folder) {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) {
            kept.push_back(Files::ReadAll(entry.path()).value_or(""));
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Each damaged file is moved aside under its own name: none replaces an earlier one, and none
// is left to fail the next start again.
TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string deep = "{\"int\": {\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}}";
    // Forty nested arrays, a far milder case than the 100000 above; whether the depth limit or the
    // int check meets it, the entry is no int.
    const std::string nested = R"({"int": {"a": )" + std::string(40, '[') + std::string(40, ']') + "}}";
    // Covers broken syntax, a wrong root, wrong types, out-of-range numbers and unknown formats.
    // In the raw literal, \xff is a backslash escape JSON does not know, while the ordinary
    // literal after it holds real invalid bytes.
    const std::vector<std::string> corruptions = {
        "{ \"int\": { \"a\": 1 ",
        "[1, 2, 3]",
        R"({ "int": { "a": "one" } })",
        R"({ "int": { "a": 4294967296 } })",
        R"({ "int": { "a": 1e400 } })",
        R"({ "float": { "a": 1e300 } })",
        R"({ "string": { "a": 1 } })",
        R"({ "string": { "a": "\xff" } })",
        "{ \"string\": { \"a\": \"\xff\xfe\" } }",
        R"({ "format": 99, "int": { "a": 1 } })",
        R"({ "format": 1e300, "int": { "a": 1 } })",
        R"({ "format": "one", "int": { "a": 1 } })",
        nested,
        deep,
    };
    for (const std::string& bytes : corruptions) {
        ASSERT_TRUE(Files::WriteAtomic(File(), bytes));
        Preferences::Reset();
        // Capturing starts before HasKey, because that call triggers the load and with it the
        // warning.
        LogCapture log;

        EXPECT_FALSE(Preferences::HasKey("a")) << bytes.substr(0, 40);
        EXPECT_EQ(log.Count(LogLevel::Warning, "corrupt"), 1) << bytes.substr(0, 40);
        EXPECT_EQ(log.Count("[["), 0) << "the damaged value is described, not printed";
        EXPECT_FALSE(Files::Exists(File()));
    }
    // Equal sorted lists show that all 14 damaged files survived byte for byte, even when several
    // were set aside within the same second.
    std::vector<std::string> expected = corruptions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(KeptFiles(_dir.Path()), expected);

    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
