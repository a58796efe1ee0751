/*
 * Checks the frequency cap and the loading of the remote ad configuration. The fixture holds one
 * entry for "Revive", 3 shows in 30 minutes, and fixes the engine clock at noon. A test ages a
 * window either by storing an earlier start or by moving the clock. Windows are written straight
 * into the preferences under the DAO's own keys, so a starting state does not depend on the update
 * code being tested.
 */
#include "ads/remote/AdDynamicPropertiesDAO.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ads/remote/AdDynamicConfigValidator.h"
#include "ads/remote/AdsConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "tests/support/EngineFixture.h"

namespace ads {
namespace {

using namespace std::chrono_literals;

// sys_days is midnight UTC, so 12h more is noon. Stored starts are set relative to this instant.
const std::chrono::system_clock::time_point kNoon = std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + 12h;

class FrequencyCapTest : public testsupport::EngineTest {
protected:
    FrequencyCapTest() {
        entry.location = "Revive";
        entry.type = "rewarded";
        entry.isOn = true;
        entry.frequencyCap = 30;
        entry.maxShowInFrequencyCapInterval = 3;
        At(kNoon);
    }
    static void At(std::chrono::system_clock::time_point now) { engine::Time::SetWallClock(engine::WallClock::Fixed(now)); }
    // Has to write what the DAO parses, decimal Unix milliseconds, or the window would read as
    // missing and therefore elapsed.
    static void StoreWindow(std::chrono::system_clock::time_point start, int count) {
        auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count();
        engine::Preferences::SetString(std::string(AdDynamicPropertiesDAO::DateTimeAdStartedCountingKey) + "Revive",
                                       std::to_string(millis));
        engine::Preferences::SetInt(std::string(AdDynamicPropertiesDAO::SessionCountInFrequencyCapKey) + "Revive", count);
    }
    static int StoredCount() {
        return engine::Preferences::GetInt(std::string(AdDynamicPropertiesDAO::SessionCountInFrequencyCapKey) + "Revive");
    }

    AdsData entry;
};

// minutesAgo and count matter only when stored is true.
struct CapCase {
    const char* name;
    bool stored;
    int minutesAgo;
    int count;
    bool isOn;
    bool passes;
    int available;
};

// Ten minutes into a 30-minute window, 2 shows of 3 leave 1 and 3 leave none; at exactly 30
// minutes all 3 are back. The last row shows that the switch stops validation but not the count,
// which stays 3.
TEST_F(FrequencyCapTest, WindowTable) {
    const CapCase cases[] = {
        {"no window yet: all shows available", false, 0, 0, true, true, 3},
        {"window open, one show left", true, 10, 2, true, true, 1},
        {"window full: refused", true, 10, 3, true, false, 0},
        {"window full but elapsed at 30 min", true, 30, 3, true, true, 3},
        {"switched off whatever the counters", false, 0, 0, false, false, 3},
    };
    for (const CapCase& c : cases) {
        // Removes the previous row's entries; without this, a row with no stored window would
        // inherit one.
        engine::Preferences::DeleteAll();
        entry.isOn = c.isOn;
        if (c.stored) {
            StoreWindow(kNoon - std::chrono::minutes(c.minutesAgo), c.count);
        }
        EXPECT_EQ(AdDynamicConfigValidator::PassedConfigValidation(entry), c.passes) << c.name;
        EXPECT_EQ(AdDynamicPropertiesDAO::GetAvailableAdWatchCount(entry), c.available) << c.name;
    }
}

TEST_F(FrequencyCapTest, AShowAfterTheWindowStartsANewOneWithCountOne) {
    StoreWindow(kNoon - 10min, 3);
    EXPECT_FALSE(AdDynamicConfigValidator::PassedConfigValidation(entry));
    // From 10 minutes before noon to 20 after is exactly 30, the first moment the window counts as
    // elapsed.
    At(kNoon + 20min);
    ASSERT_TRUE(AdDynamicConfigValidator::PassedConfigValidation(entry));
    AdDynamicPropertiesDAO::UpdateAdDynamicProperties(entry);
    EXPECT_EQ(StoredCount(), 1);
    // Exactly zero is a fair expectation because the clock is fixed: the new start and the current
    // time are the same instant.
    EXPECT_EQ(AdDynamicPropertiesDAO::GetTimeSpanAdStartedCounting(entry), 0ms);
    // Falls into the window just opened, so it adds to the count and does not reset it.
    AdDynamicPropertiesDAO::UpdateAdDynamicProperties(entry);
    EXPECT_EQ(StoredCount(), 2);
    engine::Preferences::Reload();
    EXPECT_EQ(StoredCount(), 2) << "every write is saved";
}

TEST(AdsConfigData, LoadsEntriesAndKeepsThePreviousOnMalformedJson) {
    AdsConfigData config;
    EXPECT_EQ(config.GetAdsData("Revive"), nullptr);
    // The upper-case "INTERSTITIAL" has to be recognised to pass: an unknown type falls back to
    // Rewarded, so Interstitial cannot come from the fallback.
    config.LoadJsonConfigData(R"({"adsConfigsDatas": [
        {"location": "Revive", "type": "INTERSTITIAL", "isOn": true, "frequencyCap": 30, "maxShowInFrequencyCapInterval": 3},
        {"location": "Shop", "type": "nonsense", "isOn": false, "frequencyCap": 5, "maxShowInFrequencyCapInterval": 1}]})");
    ASSERT_NE(config.GetAdsData("Revive"), nullptr);
    EXPECT_EQ(config.GetAdsData("Revive")->Type(), AdType::Interstitial);
    EXPECT_EQ(config.GetAdsData("Shop")->Type(), AdType::Rewarded) << "an unknown type reads as the first value";
    // Compares whole vectors, so the order of the entries is checked as well.
    EXPECT_EQ(config.GetPlacementsList(), (std::vector<std::string>{"Revive", "Shop"}));
    // Created after the good load, so the single error counted below belongs to the malformed
    // text.
    engine::LogCapture log;
    config.LoadJsonConfigData("{not json");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The entry from the first load is still there, so a broken update does not empty the
    // configuration.
    EXPECT_NE(config.GetAdsData("Revive"), nullptr);
}

}  // namespace
}  // namespace ads
