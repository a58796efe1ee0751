/*
 * Checks the order of the settings layers, the typed conversions and the reports of bad flags,
 * values and files. The fixture writes a settings.json to a temporary folder and points
 * TESSALY_CONFIG_DIR at it, so loads read that file. Settings are shared by the whole process,
 * hence the Reset after each test and each rewrite of the file. Warnings are counted through a
 * LogCapture, which a test creates just before the step it watches.
 */
#include "engine/core/Settings.h"

#include <string>

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testsupport::ScopedEnv;

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : _configDir("TESSALY_CONFIG_DIR", _dir.Path().c_str()) {
        WriteFile(R"({
            "data_dir": "",
            "app": { "version": "1.0.0", "identifier": "com.example" },
            "screen": { "width": 1080, "dpi": 420.5, "fullscreen": false },
            "count": "12",
            "broken": "12abc"
        })");
    }
    ~SettingsTest() override { Settings::Reset(); }

    // Returns void because ASSERT_TRUE leaves the function with a bare return; a failure here does
    // not stop the calling test by itself. The Reset makes the next read take the new text.
    void WriteFile(const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(_dir.Path() / "settings.json", text));
        Settings::Reset();
    }

    static void LoadWith(std::vector<const char*> args) {
        // Fills the program name's slot, since flags are read from index 1 on.
        args.insert(args.begin(), "tessaly");
        Settings::Load(static_cast<int>(args.size()), args.data());
    }

    testsupport::TempDir _dir;
    ScopedEnv _configDir;
};

TEST_F(SettingsTest, EachLayerOverridesTheOneBefore) {
    EXPECT_EQ(Settings::GetString("app.version"), "1.0.0");

    // Takes effect without a reload, because the environment is asked at each lookup.
    ScopedEnv env("TESSALY_APP_VERSION", "2.0.0");
    EXPECT_EQ(Settings::GetString("app.version"), "2.0.0");

    LoadWith({"--set", "app.version=3.0.0"});
    EXPECT_EQ(Settings::GetString("app.version"), "3.0.0");

    Settings::Set("app.version", "4.0.0");
    EXPECT_EQ(Settings::GetString("app.version"), "4.0.0");
    LoadWith({});
    EXPECT_EQ(Settings::GetString("app.version"), "4.0.0") << "Set survives a reload";

    Settings::Reset();
    // Reset dropped both the flag and the Set value, but the variable is still in scope, so its
    // value shows through and not the file's "1.0.0".
    EXPECT_EQ(Settings::GetString("app.version"), "2.0.0");
    EXPECT_EQ(Settings::GetString("app.identifier"), "com.example");
}

TEST_F(SettingsTest, DottedKeysAndTypedReads) {
    EXPECT_EQ(Settings::GetInt("screen.width"), 1080);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("screen.dpi"), 420.5);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("screen.width"), 1080.0);
    EXPECT_FALSE(Settings::GetBool("screen.fullscreen", true));
    EXPECT_EQ(Settings::GetInt("count"), 12);
    EXPECT_EQ(Settings::GetString("screen.width"), "1080");
    EXPECT_TRUE(Settings::Has("screen.width"));
    EXPECT_TRUE(Settings::Has("data_dir"));
    EXPECT_EQ(Settings::GetString("data_dir", "unused"), "");

    // A name the file lacks, a path that goes on below a number, two keys with an empty part, and
    // a plain unknown name.
    for (const char* missing : {"screen.height", "screen.width.x", "app..version", ".app", "nothing"}) {
        EXPECT_FALSE(Settings::Has(missing)) << missing;
        EXPECT_EQ(Settings::GetInt(missing, -7), -7) << missing;
    }
}

TEST_F(SettingsTest, TextsFromEnvironmentReadAsTypes) {
    ScopedEnv width("TESSALY_SCREEN_WIDTH", "720");
    ScopedEnv dpi("TESSALY_SCREEN_DPI", "326.5");
    ScopedEnv fullscreen("TESSALY_SCREEN_FULLSCREEN", "Yes");
    // A variable works even for a key the file does not have.
    ScopedEnv unlisted("TESSALY_NEW_KEY", "on");
    // The key has 205 characters, and 213 with the prefix, against a buffer of 128.
    const std::string longKey = "long." + std::string(200, 'k');
    const std::string longName = Settings::EnvironmentName(longKey);
    ScopedEnv longOne(longName.c_str(), "12");

    EXPECT_EQ(Settings::GetInt("screen.width"), 720);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("screen.dpi"), 326.5);
    EXPECT_TRUE(Settings::GetBool("screen.fullscreen"));
    EXPECT_TRUE(Settings::GetBool("new.key"));
    EXPECT_EQ(Settings::GetInt(longKey), 12) << "a name longer than the lookup's own buffer";
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeGiveTheDefaultAndAreLogged) {
    // Fits a long long but not an int, so the range check refuses it, not the parser.
    Settings::Set("huge", "99999999999");
    Settings::Set("fraction", 2.5);
    LogCapture log;

    EXPECT_EQ(Settings::GetInt("broken", 5), 5);
    EXPECT_EQ(Settings::GetInt("huge", 5), 5);
    EXPECT_EQ(Settings::GetInt("fraction", 5), 5);
    EXPECT_TRUE(Settings::GetBool("broken", true));
    EXPECT_DOUBLE_EQ(Settings::GetDouble("app", 1.5), 1.5);
    EXPECT_EQ(Settings::GetString("app", "d"), "d");
    // One warning for each of the six reads above.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not"), 6);
}

// Nested(2) gives "[[]]".
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Reporting a bad value must not be what fails: the message gives its kind and size only.
TEST_F(SettingsTest, DamagedValuesAreDescribedNeverPrinted) {
    struct Case {
        const char* name;
        std::string fileValue;  // JSON text of "value" in the file, or empty
        const char* flagValue;  // --set value=..., or null
        const char* described;
    };
    // The number rows are whole values that no int holds; 2147483648.0 is one past the largest.
    // The flag row's bytes are not valid UTF-8, which the JSON library's dump refuses by throwing,
    // so the warning cannot rely on printing the value.
    const Case cases[] = {
        {"deep list", Nested(400), nullptr, "a list of 1 entry"},
        {"float past int", "1e300", nullptr, "a number with a fraction or exponent"},
        {"float at the edge", "2147483648.0", nullptr, "a number with a fraction or exponent"},
        {"negative past int", "-1e19", nullptr, "a number with a fraction or exponent"},
        {"flag not UTF-8", "", "\xff\xfe", "a text of 2 bytes"},
    };
    for (const Case& c : cases) {
        WriteFile("{\"value\": " + (c.fileValue.empty() ? std::string("0") : c.fileValue) + "}");
        // Must stay alive through LoadWith, which is given a pointer into its characters.
        std::string flag = c.flagValue != nullptr ? std::string("value=") + c.flagValue : "value=0";
        LoadWith(c.flagValue != nullptr ? std::vector<const char*>{"--set", flag.c_str()} : std::vector<const char*>{});
        // Started after the load, so it sees just what the read logs.
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("value", 7), 7) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("'value' is not a whole number but ") + c.described), 1)
            << c.name;
    }
}

TEST_F(SettingsTest, WholeFloatsWithinRangeReadAsInts) {
    // The first two are the ends of int's range written as floats, to show that the limits
    // themselves are accepted.
    WriteFile(R"({"a": 2147483647.0, "b": -2147483648.0, "c": 3.0})");
    EXPECT_EQ(Settings::GetInt("a"), 2147483647);
    EXPECT_EQ(Settings::GetInt("b"), -2147483648);
    EXPECT_EQ(Settings::GetInt("c"), 3);
}

TEST_F(SettingsTest, BadFlagsAreReportedAndOtherArgumentsLeftAlone) {
    LogCapture log;
    // "noequals" has no '=', and "--set==value" leaves "=value", which has no key: two malformed
    // flags. The unknown typo.key and the last --set, with nothing after it, bring the warnings to
    // four. The other arguments pass without a word.
    LoadWith({"--headless", "--set", "noequals", "--set==value", "--set=app.version=9", "--data-dir", "/x",
              "--set", "typo.key=1", "--set"});

    EXPECT_EQ(Settings::GetString("app.version"), "9");
    EXPECT_EQ(Settings::GetInt("typo.key"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "malformed flag"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "typo.key"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "--set without"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(SettingsTest, BadFileIsAnErrorNamingThePath) {
    const std::string path = (_dir.Path() / "settings.json").string();
    const std::string deep = "{\"a\": " + Nested(100000) + "}";
    // Among these are JSON that breaks off, a list where an object is required, a number too large
    // for a double, and nesting 100000 deep. Each must end in the exception, not in a crash or an
    // empty configuration.
    for (const std::string& text : {std::string("{ \"a\": "), std::string("[1, 2]"), std::string(),
                                     std::string("{\"a\": 1e400}"), deep}) {
        WriteFile(text);
        LogCapture log;
        try {
            Settings::Load();
            ADD_FAILURE() << "no error for: " << text.substr(0, 40);
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        // One failed load logs one error, with the same path that the exception carries.
        EXPECT_EQ(log.Count(LogLevel::Error, path), 1) << text.substr(0, 40);
    }
    Files::Remove(_dir.Path() / "settings.json");
    Settings::Reset();
    // The getter itself starts the load, so a missing file throws here instead of giving the
    // default.
    EXPECT_THROW(Settings::GetString("app.version"), std::runtime_error);
}

TEST(SettingsEnvironmentName, UpperCasesAndTurnsDotsIntoUnderscores) {
    // An underscore already in the key stays as it is.
    EXPECT_EQ(Settings::EnvironmentName("data_dir"), "TESSALY_DATA_DIR");
    EXPECT_EQ(Settings::EnvironmentName("backend.base_url"), "TESSALY_BACKEND_BASE_URL");
}

}  // namespace
}  // namespace engine
