/*
 * Runs a complete service with the default listener resolver and checks mixer volumes, the pull of
 * spatial music on background music, and the reuse of sources and handlers. The fixture
 * initializes the service before each test and disposes it afterwards. Tests play events, move
 * time on with Step and compare the pool's inactive count with the one from before. Handles are
 * cast to the concrete handler where a test needs its audio source.
 */
#include "services/audio/AudioService.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneObject.h"
#include "services/audio/AudioTestFixture.h"
#include "services/audio/SpatialMusicProcessor.h"

namespace audio {
namespace {

using testing::AudioTest;

class AudioServiceTest : public AudioTest {
protected:
    // A failed Init is only recorded here; the test body still runs.
    AudioServiceTest() { EXPECT_TRUE(service.Init(nullptr)); }
    // Also runs after a test that has disposed the service itself, where it finds nothing left to
    // do.
    ~AudioServiceTest() override { service.Dispose(); }

    // Asks the mixer itself rather than the service, so a test sees the value that was really
    // written.
    float Decibels(const std::string& key) const {
        float value = 0.0f;
        AudioServiceSettings::Loaded()->GeneralAudioMixer()->GetFloat(key, &value);
        return value;
    }

    AudioService service;
};

TEST_F(AudioServiceTest, VolumesAreWrittenAsDecibels) {
    struct Case {
        float volume;
        float decibels;
    };
    // Decibels are 20 * log10(volume): 0.5 gives 20 * -0.30103 = -6.0206 and 0.1 gives -20. Zero
    // and negative volumes have no finite logarithm and share one very low floor.
    for (const Case c : {Case{0.0f, -897.0694f}, Case{-1.0f, -897.0694f}, Case{1.0f, 0.0f}, Case{0.5f, -6.0206f},
                         Case{0.1f, -20.0f}}) {
        SCOPED_TRACE(c.volume);
        service.GetVolumeConfiguration()->SetBackgroundAudioVolume(c.volume);
        EXPECT_NEAR(Decibels("MusicVolume"), c.decibels, 1e-3f);
    }
    service.GetVolumeConfiguration()->SetAudioEffectsVolume(0.25f);
    EXPECT_NEAR(service.GetVolumeConfiguration()->AudioEffectsVolume(), 0.25f, 1e-6f) << "read back from the mixer";
}

TEST_F(AudioServiceTest, MuteKeepsTheVolumeFromBeforeIt) {
    VolumeConfiguration& volumes = *service.GetVolumeConfiguration();
    volumes.SetBackgroundAudioVolume(0.4f);
    volumes.SetMuteBackgroundMusic(true);
    EXPECT_LT(Decibels("MusicVolume"), -800.0f);
    // Must change neither the remembered 0.4 nor the muted mixer value.
    volumes.SetBackgroundAudioVolume(0.9f);
    EXPECT_NEAR(volumes.BackgroundAudioVolume(), 0.4f, 1e-6f) << "a volume set while muted is lost";
    EXPECT_LT(Decibels("MusicVolume"), -800.0f);
    volumes.SetMuteBackgroundMusic(false);
    EXPECT_NEAR(volumes.BackgroundAudioVolume(), 0.4f, 1e-6f);
    // 20 * log10(0.4) is about -7.96 dB, the level from before the mute.
    EXPECT_NEAR(Decibels("MusicVolume"), 20.0f * std::log10(0.4f), 1e-4f);
}

TEST_F(AudioServiceTest, TheSpatialRampLowersTheOtherMusicNearTheSource) {
    struct Case {
        float distance;
        float volume;
    };
    // The volume is (distance - 5) / (25 - 5), held at 0 below the minimum: 15 gives 10 / 20 =
    // 0.5, and 25 gives exactly 1.
    for (const Case c : {Case{0.0f, 0.0f}, Case{5.0f, 0.0f}, Case{15.0f, 0.5f}, Case{25.0f, 1.0f}}) {
        // Starts outside the valid range, so a result that is never written fails the comparison.
        float volume = -1.0f;
        ASSERT_TRUE(SpatialMusicProcessor::VolumeAt(c.distance, 5.0f, 25.0f, &volume));
        EXPECT_FLOAT_EQ(volume, c.volume) << c.distance;
    }
    // Past the maximum there is no volume to report, and the null output pointer must be left
    // alone.
    EXPECT_FALSE(SpatialMusicProcessor::VolumeAt(25.5f, 5.0f, 25.0f, nullptr));
}

TEST_F(AudioServiceTest, SpatialMusicScalesEachBackgroundPieceByItsOriginalVolume) {
    engine::SceneObject& ears = engine::SceneObject::Create("Ears");
    ears.AddComponent<engine::AudioListener>();
    auto theme = service.PlayBackgroundMusic(Event(Clip(5.0f), {{"_loop", true}, {"_volume", 0.8f}}), false);
    engine::SceneObject& beacon = engine::SceneObject::Create("Beacon");
    beacon.GetTransform().SetPosition({15.0f, 0.0f, 0.0f});
    service.PlaySpatialMusic(Event(Clip(5.0f), {{"_loop", true}, {"MINDistance", 5.0f}, {"MAXDistance", 25.0f}}),
                             beacon.GetTransform());
    Step(2);
    auto* handler = dynamic_cast<const AudioEventHandler*>(theme.get());
    ASSERT_NE(handler, nullptr);
    // At distance 15 the ramp gives 0.5, and 0.8 * 0.5 = 0.4. Scaling from the original volume
    // matters, as scaling the current one would shrink it further with each update.
    EXPECT_NEAR(handler->AudioSource()->Volume(), 0.4f, 1e-5f);
    // Now 35 away from the beacon, past its maximum of 25.
    ears.GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_NEAR(handler->AudioSource()->Volume(), 0.4f, 1e-5f) << "beyond the maximum the last value stays";
    // Only 1 away, inside the minimum of 5, so the ramp gives 0 and the theme falls silent.
    ears.GetTransform().SetPosition({14.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_NEAR(handler->AudioSource()->Volume(), 0.0f, 1e-5f);
}

TEST_F(AudioServiceTest, AServiceDisposedWhileSpatialMusicPlaysIsNotCalledBackAfterwards) {
    engine::SceneObject& ears = engine::SceneObject::Create("Ears");
    ears.AddComponent<engine::AudioListener>();
    service.PlayBackgroundMusic(Event(Clip(5.0f), {{"_loop", true}}), false);
    engine::SceneObject& beacon = engine::SceneObject::Create("Beacon");
    beacon.GetTransform().SetPosition({15.0f, 0.0f, 0.0f});
    auto spatial = service.PlaySpatialMusic(
        Event(Clip(5.0f), {{"_loop", true}, {"MINDistance", 5.0f}, {"MAXDistance", 25.0f}}), beacon.GetTransform());
    Step(2);
    auto* handler = dynamic_cast<const AudioEventHandler*>(spatial.get());
    ASSERT_NE(handler, nullptr);
    engine::SceneObject& speaker = handler->AudioSource()->GetSceneObject();
    // Makes sure the processor is really there; without it the test would pass without trying the
    // callback.
    ASSERT_NE(speaker.GetComponent<SpatialMusicProcessor>(), nullptr);
    service.Dispose();
    // The processor goes at the end of the frame, after the players: it must not reach them.
    Step(2);
    // The test's own shared pointer keeps the handler readable after the service has let go of it.
    EXPECT_EQ(spatial->State(), AudioEventState::Finished);
}

TEST_F(AudioServiceTest, ReplacingMusicStopsEveryPieceAndReturnsTheirSources) {
    AudioPoolController& pool = *service.PoolController();
    const int inactive = pool.Pool().CountInactive();
    auto first = service.PlayBackgroundMusic(Event(Clip(5.0f), {{"_loop", true}}), false);
    // Additive, so the first piece keeps playing and two sources are out of the pool.
    auto second = service.PlayBackgroundMusic(Event(Clip(5.0f), {{"_loop", true}}), true);
    EXPECT_EQ(pool.Pool().CountInactive(), inactive - 2);
    // Not additive: both earlier pieces stop and return their sources, and this one takes a single
    // source, hence one fewer than at the start.
    auto third = service.PlayBackgroundMusic(Event(Clip(5.0f), {{"_loop", true}}), false);
    EXPECT_EQ(first->State(), AudioEventState::Finished);
    EXPECT_EQ(second->State(), AudioEventState::Finished);
    EXPECT_TRUE(third->IsPlaying());
    EXPECT_EQ(pool.Pool().CountInactive(), inactive - 1);
}

TEST_F(AudioServiceTest, EffectsEndByThemselvesAndStaleHandlesAreIgnored) {
    AudioPoolController& pool = *service.PoolController();
    const int inactive = pool.Pool().CountInactive();
    auto effect = service.PlayAudioEffect(Event(Clip(0.3f)), nullptr);
    auto* handler = dynamic_cast<const AudioEventHandler*>(effect.get());
    // Fetched while the effect plays, because the test has to watch the source after it has gone
    // back to the pool.
    engine::AudioSource* source = handler->AudioSource();
    // The 0.3 s clip finishes after a whole second, 30 frames; one more leaves room for rounding.
    Step(31);
    EXPECT_EQ(effect->State(), AudioEventState::Finished);
    EXPECT_EQ(pool.Pool().CountInactive(), inactive);
    // A marker value: a stale handle that still reached the source would overwrite it.
    source->SetVolume(0.3f);
    service.SetAudioVolume(effect.get(), 0.9f);
    service.StopAudioEffect(effect.get());
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f) << "the handle of a finished effect changes nothing";
    EXPECT_EQ(pool.Pool().CountInactive(), inactive);

    auto missing = service.PlayAudioEffect(Event(nullptr), nullptr);
    EXPECT_EQ(missing->State(), AudioEventState::Finished);
    EXPECT_EQ(pool.Pool().CountInactive(), inactive) << "a failed event hands its source back";
}

TEST_F(AudioServiceTest, AFinishedEffectNobodyHoldsIsSetUpAgainAndAHeldOneNever) {
    auto coin = Event(Clip(0.3f));
    // Keeps only the address. The returned shared pointer dies with this statement, so the test
    // does not hold the handler, and the address is compared but never read through.
    const IReadOnlyAudioEventHandler* first = service.PlayAudioEffect(coin, nullptr).get();
    Step(31);
    auto second = service.PlayAudioEffect(coin, nullptr);
    EXPECT_EQ(second.get(), first) << "the finished one, no longer held, plays the next effect";
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_NEAR(second->EventDurationInSeconds(), 0.3f, 1e-6f);

    Step(31);
    EXPECT_EQ(second->State(), AudioEventState::Finished);
    // `second` is still held here, so the player has to use another handler.
    auto third = service.PlayAudioEffect(coin, nullptr);
    EXPECT_NE(third.get(), second.get()) << "a handle its caller still holds keeps its finished state";
    EXPECT_EQ(second->State(), AudioEventState::Finished);
    // 29 frames are just short of the one-second finish, and the next frame reaches it. A wait
    // left over from an earlier play would end the sound too soon.
    Step(29);
    EXPECT_TRUE(third->IsPlaying());
    Step(1);
    EXPECT_EQ(third->State(), AudioEventState::Finished) << "a set-up handler finishes on time";
}

}  // namespace
}  // namespace audio
