/*
 * Checks which log types pass at each level, the exact text of a rendered line, and the network
 * names derived from adapter class names. Log captures collect what the logger sends to the
 * engine. The level is static and shared by the tests, so the one that changes it must put Verbose
 * back.
 */
#include "ads/utils/OQAdLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/utils/AnalyticsUtils.h"
#include "engine/core/Log.h"

namespace ads {
namespace {

// Expected engine log counts at one level after one line of each type. At Verbose infos is 2,
// because Info and Test lines both arrive as information.
struct LevelCase {
    OQAdLogLevel level;
    int warnings;
    int errors;
    int infos;
};

TEST(OQAdLogger, LevelsFilterTheTypes) {
    const LevelCase cases[] = {
        {OQAdLogLevel::Verbose, 1, 1, 2},
        {OQAdLogLevel::Exception, 0, 1, 0},
        {OQAdLogLevel::None, 0, 0, 0},
    };
    for (const LevelCase& c : cases) {
        OQAdLogger::SetCurrentLevel(c.level);
        engine::LogCapture log;
        OQAdLogger::LogAd(OQAdLogType::Warning, "w", "T");
        OQAdLogger::LogAd(OQAdLogType::Exception, "e", "T");
        OQAdLogger::LogAd(OQAdLogType::Info, "i", "T");
        OQAdLogger::LogAd(OQAdLogType::Test, "t", "T");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
        EXPECT_EQ(log.Count(engine::LogLevel::Info), c.infos);
    }
    // The template test that follows logs a warning, which any other level would drop.
    OQAdLogger::SetCurrentLevel(OQAdLogLevel::Verbose);
}

TEST(OQAdLogger, LinesFollowTheTemplate) {
    engine::LogCapture log;
    OQAdLogger::LogAd(OQAdLogType::Warning, "careful", "Rewarded");
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].message,
              "<b><color=#ee3d8a>[OQCore - Ads]</color></b> <color=#e3e6e5>[Rewarded]</color> <color=#ebe549>careful</color>");
    // 9 matches no case, so the call runs past the switch to the throw.
    EXPECT_THROW(OQAdLogger::LogAd(static_cast<OQAdLogType>(9), "x", "T"), std::out_of_range);
}

TEST(AnalyticsUtils, NetworkNamesFromClassNames) {
    EXPECT_EQ(AnalyticsUtils::AdNetworkNameFromClass("com.Vungle.Adapter"), "vungle");
    EXPECT_EQ(AnalyticsUtils::AdNetworkNameFromClass("GoogleMobileAdsAdapter"), "admob");
    EXPECT_EQ(AnalyticsUtils::AdNetworkNameFromClass("Other"), "unknown");
}

}  // namespace
}  // namespace ads
