/*
 * Pins down what two game events put in their parameter maps. The death event has its parameters
 * as soon as it is built, while the external-app event has none until Finish is called. Numbers
 * and flags are expected as text with a type prefix, such as "Integer:12", and plain strings
 * without one.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsManager.h"
#include "analytics/game/DeathEvent.h"
#include "analytics/game/ExternalAppOpenAnalyticsEvent.h"
#include "engine/core/Settings.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using testsupport::EngineTest;

TEST_F(EngineTest, DeathCarriesTheRunInTypedParameters) {
    DeathEvent death("Rook", "ObstacleBin", 12, 0, 3400, 250.5F, "run-1", "SegmentA");
    EXPECT_EQ(death.Name(), "death");
    EXPECT_EQ(death.Revision(), 0);
    EXPECT_EQ(death.Flags(), analytics::AnalyticsManager::AllTrackersFlag());
    analytics::ParameterMap expected = {
        {"characterName", "Rook"},
        {"obstacleType", "ObstacleBin"},
        {"coins", "Integer:12"},
        {"premium", "Integer:0"},
        {"score", "Integer:3400"},
        {"worldDistance", "Double:250.5"},
        {"runID", "run-1"},
        {"audioOn", "Boolean:True"},
        {"moduleName", "SegmentA"},
    };
    EXPECT_EQ(death.Parameters(), expected);

    // audioOn is the inverse of the mute setting: it was True above, and an event built after
    // muting reads False.
    engine::Settings::Set("device.audio_muted", true);
    EXPECT_EQ(DeathEvent("c", "", 0, 0, 0, 0.0F, "r", "m").Parameters().at("audioOn"), "Boolean:False");
}

TEST_F(EngineTest, ExternalAppOpenWritesItsParametersOnlyWhenFinished) {
    ExternalAppOpenAnalyticsEvent open("ladder", "com.example.flagship");
    EXPECT_EQ(open.Name(), "external_app_open");
    EXPECT_EQ(open.Revision(), 0);
    EXPECT_TRUE(open.Parameters().empty());

    open.Finish();
    // No open type was set, so its key is present with a null value instead of being left out.
    analytics::ParameterMap expected = {
        {"openType", std::nullopt}, {"origin", "ladder"}, {"externalAppName", "com.example.flagship"}};
    EXPECT_EQ(open.Parameters(), expected);

    // Finish may be called again: the second call replaces the null with the type set in between.
    open.SetOpenType("store");
    open.Finish();
    EXPECT_EQ(open.Parameters().at("openType"), "store");
}

}  // namespace
}  // namespace game
