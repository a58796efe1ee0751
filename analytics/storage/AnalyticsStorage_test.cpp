/*
 * Exercises the device, session, identifier, date and language helpers. The storage tests write
 * through one object, call Restart and read through a second one, so the values have to come back
 * by way of the preferences. They then overwrite the raw preference texts to reach spellings and
 * damaged values that the setters do not produce. The identifier and date tests need no engine
 * fixture, as they touch neither preferences nor settings.
 */
#include <gtest/gtest.h>

#include "analytics/storage/DateUtils.h"
#include "analytics/storage/DeviceStorage.h"
#include "analytics/storage/LanguageHelper.h"
#include "analytics/storage/SessionStorage.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"
#include "tests/support/EngineFixture.h"

namespace analytics {
namespace {

using testsupport::EngineTest;

// What the next start of the game would read.
void Restart() {
    // The save has to come before the reload; if it fails, the helper ends here without reloading.
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Reload();
}

TEST_F(EngineTest, DeviceIdAndInstallFlagSurviveARestart) {
    DeviceStorage fresh;
    EXPECT_EQ(fresh.GetDeviceId(), std::nullopt);
    EXPECT_FALSE(fresh.IsNewInstall());

    Guid id = Guid::New();
    EXPECT_EQ(id.Text().size(), 36U);
    fresh.SetDeviceId(id);
    fresh.SetIsNewInstall(true);
    Restart();

    DeviceStorage next;
    EXPECT_EQ(next.GetDeviceId(), id);
    EXPECT_EQ(engine::Preferences::GetString(StorageAnalyticsKey::DeviceId), id.Text());
    // Reading the preference directly fixes the stored spelling, which the getter alone would not
    // notice because it ignores case.
    EXPECT_EQ(engine::Preferences::GetString(StorageAnalyticsKey::IsNewInstall), "True");
    EXPECT_TRUE(next.IsNewInstall());
    engine::Preferences::SetString(StorageAnalyticsKey::IsNewInstall, "false");
    EXPECT_FALSE(next.IsNewInstall());
    engine::Preferences::SetString(StorageAnalyticsKey::IsNewInstall, "TRUE");
    EXPECT_TRUE(next.IsNewInstall());
}

TEST_F(EngineTest, SessionAndCheckpointSurviveARestart) {
    SessionStorage storage;
    EXPECT_FALSE(storage.GetSession().has_value());
    EXPECT_FALSE(storage.GetCheckpoint().has_value());

    Guid id = Guid::New();
    // The point is given but not compared below, because the stored form leaves it out.
    Session session(id, DateTime{2024, 3, 2, 7, 8, 9, true}, std::nullopt, true, "user-7", GeoPoint(1.5, 2.5), false,
                    DateTime{2024, 3, 2, 8, 0, 0, true}, std::nullopt, true);
    session.properties["level"] = 3;
    storage.SetSession(session);
    storage.SetCheckpoint(-5);
    Restart();

    SessionStorage next;
    std::optional<Session> read = next.GetSession();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->id, id);
    EXPECT_EQ(read->userId, "user-7");
    EXPECT_TRUE(read->remotelyPersisted);
    EXPECT_FALSE(read->createdInBackground);
    EXPECT_TRUE(read->closed);
    EXPECT_EQ(read->updatedAt, "2024-03-02T08:00:00Z");
    EXPECT_EQ(read->properties.at("level"), 3);
    EXPECT_EQ(engine::Preferences::GetString(StorageAnalyticsKey::Checkpoint), "-5");
    EXPECT_EQ(next.GetCheckpoint(), -5);

    // The first text makes the JSON parser throw, which GetSession turns into an absent session.
    // In the second, the number ends at the x, short of the end of the text, so 12 is not
    // accepted.
    engine::Preferences::SetString(StorageAnalyticsKey::Session, "{not json");
    engine::Preferences::SetString(StorageAnalyticsKey::Checkpoint, "12x");
    EXPECT_FALSE(next.GetSession().has_value());
    EXPECT_FALSE(next.GetCheckpoint().has_value());
}

TEST(AnalyticsGuid, ParsesOnlyIdentifierTexts) {
    EXPECT_EQ(Guid::Parse("0A1B2C3D-0000-4000-8000-00000000000F")->Text(), "0a1b2c3d-0000-4000-8000-00000000000f");
    // In turn: empty, no hyphens and so only 32 characters, a g in the last place, and an
    // underscore where the last hyphen belongs.
    for (const char* bad : {"", "0a1b2c3d00004000800000000000000f", "0a1b2c3d-0000-4000-8000-00000000000g",
                            "0a1b2c3d-0000-4000-8000_00000000000f"}) {
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    }
    EXPECT_NE(Guid::New(), Guid::New());
    EXPECT_EQ(Guid().Text(), "00000000-0000-0000-0000-000000000000");
}

TEST(AnalyticsDates, FormatWritesTheFieldsAsTheyAre) {
    struct Case {
        DateTime date;
        const char* text;
    };
    // The first two differ only in the utc flag and give the same text; the third shows the year
    // padded to four digits.
    for (const Case& c : {Case{{2024, 3, 2, 7, 8, 9, true}, "2024-03-02T07:08:09Z"},
                          Case{{2024, 3, 2, 7, 8, 9, false}, "2024-03-02T07:08:09Z"},
                          Case{{999, 12, 31, 23, 59, 59, true}, "0999-12-31T23:59:59Z"}}) {
        EXPECT_EQ(DateUtils::Format(c.date), c.text);
    }
    EXPECT_EQ(DateUtils::Format(std::nullopt), std::nullopt);
    EXPECT_EQ(DateUtils::DateTimeToMillis({1970, 1, 2, 0, 0, 0, true}), 86400000);
    EXPECT_EQ(DateUtils::DateTimeToMillis({2024, 3, 2, 7, 8, 9, true}), 1709363289000);
    // UtcNow drops the fraction of a second and the clock is read twice, so the values are
    // compared within two seconds.
    EXPECT_NEAR(static_cast<double>(DateUtils::GetCurrentTimeMillis()),
                static_cast<double>(DateUtils::DateTimeToMillis(DateTime::UtcNow())), 2000.0);
    EXPECT_EQ(DateUtils::DaysToMillis(1), 86400000);
    // 24 days are 2073600000, still below the 32-bit limit of 2147483647; 25 days are 2160000000,
    // which wraps to -2134967296.
    EXPECT_EQ(DateUtils::DaysToMillis(24), 2073600000);
    EXPECT_LT(DateUtils::DaysToMillis(25), 0);
}

TEST_F(EngineTest, LanguageCodesFollowTheBackendsTable) {
    struct Case {
        const char* language;
        const char* code;
    };
    // Hungarian is EN by its table row, while ChineseTraditional and Unknown get EN because no row
    // matches the whole name.
    for (const Case& c : {Case{"Hungarian", "EN"}, Case{"Portuguese", "PT"}, Case{"ChineseTraditional", "EN"},
                          Case{"Belarusian", "BY"}, Case{"Hebrew", "IW"}, Case{"Indonesian", "IN"},
                          Case{"Serbo-Croatian", "SH"}, Case{"Vietnamese", "VI"}, Case{"Unknown", "EN"}}) {
        engine::Settings::Set("app.system_language", c.language);
        EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), c.code) << c.language;
    }
}

}  // namespace
}  // namespace analytics
