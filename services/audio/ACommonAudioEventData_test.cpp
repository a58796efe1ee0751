/*
 * Checks when an event's custom curves replace those of the source it configures, and that curves
 * captured from one source arrive unchanged on another. Sources start with a marker value on every
 * curve, so a curve that was left alone can be told from one that was replaced.
 */
#include "services/audio/ACommonAudioEventData.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/scene/SceneObject.h"
#include "services/audio/AudioTestFixture.h"

namespace audio {
namespace {

using engine::AnimationCurve;
using engine::AudioSourceCurveType;
using testing::AudioTest;

// The expected values in the first test are listed in this order, so changing it means reordering
// them too.
constexpr std::array<AudioSourceCurveType, 4> kKinds = {
    AudioSourceCurveType::Spread, AudioSourceCurveType::CustomRolloff, AudioSourceCurveType::SpatialBlend,
    AudioSourceCurveType::ReverbZoneMix};

class CommonAudioEventCurvesTest : public AudioTest {
protected:
    // A source whose every curve holds the value `value`, so a replaced one shows.
    static engine::AudioSource& Source(float value) {
        engine::AudioSource& source = engine::SceneObject::Create("Speaker").AddComponent<engine::AudioSource>();
        for (AudioSourceCurveType kind : kKinds) {
            source.SetCustomCurve(kind, AnimationCurve({{0.0f, value}}));
        }
        return source;
    }

    static float Held(const engine::AudioSource& source, AudioSourceCurveType kind) {
        // Time 0 carries a key in the marker curves and in the keyed curves of the tests, so the
        // value read is that key's own.
        return source.GetCustomCurve(kind).Evaluate(0.0f);
    }
};

TEST_F(CommonAudioEventCurvesTest, AllFourCurvesMustBeThereAndOnlyThoseWithKeysReplace) {
    // Gives 0.5 at time 0, which cannot be confused with the marker 9.0.
    const nlohmann::json keyed = {{"keys", {{0.0, 0.5}, {1.0, 0.0}}}};
    const nlohmann::json keyless = {{"keys", nlohmann::json::array()}};
    struct Case {
        std::string name;
        nlohmann::json fields;
        std::array<float, 4> held;  // per kind, in the order of kKinds
    };
    // In the first case the keyless spread still counts as present, so the other three change to
    // 0.5 and spread stays at 9.0. In the second, three curves have keys, but the missing fourth
    // keeps all of them off the source.
    const Case cases[] = {
        {"all four, spread without keys",
         {{"SpreadAnimationCurve", keyless},
          {"CustomRolloffAnimationCurve", keyed},
          {"SpatialBlendAnimationCurve", keyed},
          {"ReverbZoneMixAnimationCurve", keyed}},
         {9.0f, 0.5f, 0.5f, 0.5f}},
        {"reverb zone mix missing",
         {{"SpreadAnimationCurve", keyed}, {"CustomRolloffAnimationCurve", keyed}, {"SpatialBlendAnimationCurve", keyed}},
         {9.0f, 9.0f, 9.0f, 9.0f}},
        {"none", nlohmann::json::object(), {9.0f, 9.0f, 9.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        // A fresh source per case, so no curve carries over from the case before.
        engine::AudioSource& source = Source(9.0f);
        Event(Clip(1.0f), c.fields)->Configure(source);
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            EXPECT_FLOAT_EQ(Held(source, kKinds[i]), c.held[i]) << c.name << ", kind " << static_cast<int>(kKinds[i]);
        }
    }
}

TEST_F(CommonAudioEventCurvesTest, CurvesTakenFromASourceGoOnTheNextSourceTheEventConfigures) {
    engine::AudioSource& authored = Source(0.0f);
    for (AudioSourceCurveType kind : kKinds) {
        // The value depends on the kind, so two curves swapped on the way would show. A kind
        // numbered 2 holds 3.0 at time 0 and 1.5 at time 1.
        const float value = 1.0f + static_cast<float>(kind);
        authored.SetCustomCurve(kind, AnimationCurve({{0.0f, value}, {1.0f, value / 2.0f}}));
    }
    auto event = Event(Clip(1.0f));
    event->Setup3DAudioCurvesOnEvent(authored);
    // Stops the test here if the capture left a gap, because Configure would then apply no curve
    // at all.
    ASSERT_TRUE(event->SpreadAnimationCurve && event->CustomRolloffAnimationCurve && event->SpatialBlendAnimationCurve &&
                event->ReverbZoneMixAnimationCurve);

    engine::AudioSource& played = Source(9.0f);
    event->Configure(played);
    for (AudioSourceCurveType kind : kKinds) {
        EXPECT_FLOAT_EQ(Held(played, kind), 1.0f + static_cast<float>(kind)) << static_cast<int>(kind);
        // The second key shows that the whole curve was carried over, not just its first value.
        EXPECT_FLOAT_EQ(played.GetCustomCurve(kind).Evaluate(1.0f), (1.0f + static_cast<float>(kind)) / 2.0f);
    }
}

}  // namespace
}  // namespace audio
