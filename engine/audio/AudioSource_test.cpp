/*
 * Drives sources through whole engine steps and reads the voices that reach a headless backend.
 * The fixture installs that backend and a one-second clip, and each test sets up sources, steps
 * frames and checks clocks, gains and angles. Thirty steps make one second, so step counts
 * translate directly into clip time. The rolloff test is the exception: it asks the audio system
 * for the gain directly and needs neither a listener nor a step.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testsupport::EngineTest {
protected:
    AudioSourceTest() {
        AudioSystem::SetBackend(&backend);
        clip->length = 1.0f;
    }
    // The pause flag is static and would carry over into the next test. The backend is a member
    // and dies after this body, so the audio system must let go of it here.
    ~AudioSourceTest() override {
        AudioListener::SetPause(false);
        AudioSystem::SetBackend(nullptr);
    }

    AudioSource& NewSource() {
        AudioSource& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }

    HeadlessAudioBackend backend;
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
};

TEST_F(AudioSourceTest, TheClockRunsOnRealTimeAndStopsAtTheClipEnd) {
    AudioSource& source = NewSource();
    source.Play();
    // 15 steps of 1/30 s reach 0.5 s; the next 15 reach the clip's length of 1 s, and the voice is
    // gone in that same frame.
    Step(15);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-5f);
    ASSERT_EQ(backend.Voices().size(), 1u);
    EXPECT_NEAR(backend.Voices()[0].time, 0.5, 1e-9);
    Step(15);
    EXPECT_FALSE(source.IsPlaying()) << "a clip that does not loop ends at its length";
    EXPECT_TRUE(backend.Voices().empty());
}

TEST_F(AudioSourceTest, ALoopWrapsAndASeekJumps) {
    AudioSource& source = NewSource();
    source.SetLoop(true);
    source.Play();
    // 36 steps are 1.2 s, which wraps once to 0.2 s.
    Step(36);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    source.SetTime(0.9f);
    Step();
    ASSERT_EQ(backend.Voices().size(), 1u);
    EXPECT_TRUE(backend.Voices()[0].jumped);
    Step();
    EXPECT_FALSE(backend.Voices()[0].jumped) << "told once";
}

TEST_F(AudioSourceTest, ADelayedPlayWaitsItsDelayThenPlaysTheWholeClip) {
    AudioSource& source = NewSource();
    source.PlayDelayed(0.5f);
    // 14 steps are about 0.467 s, just short of the 0.5 s delay.
    Step(14);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(backend.Voices().empty()) << "not heard during its delay";
    // After 44 steps the clip has had about 0.967 s of its second; the 45th step brings it to its
    // end.
    Step(30);
    EXPECT_TRUE(source.IsPlaying());
    Step(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource& held = NewSource();
    AudioSource& free = NewSource();
    free.SetIgnoreListenerPause(true);
    held.Play();
    free.Play();
    AudioListener::SetPause(true);
    // The held clock gains nothing from these 15 steps and does not catch up later: the 3 steps
    // after the pause take it to 0.1 s.
    Step(15);
    EXPECT_FLOAT_EQ(held.Time(), 0.0f);
    EXPECT_NEAR(free.Time(), 0.5f, 1e-5f);
    AudioListener::SetPause(false);
    Step(3);
    EXPECT_NEAR(held.Time(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, GainTakesTheGroupsAndTheDistanceToTheListener) {
    auto master = std::make_shared<AudioMixerGroup>();
    master->name = "Master";
    master->volumeParameter = "MasterVolume";
    auto music = std::make_shared<AudioMixerGroup>();
    music->name = "Music";
    music->parent = master;
    AudioMixer mixer;
    mixer.groups = {master, music};
    // The volume is set on the parent only, so the 0.1 expected below shows that the source's
    // group takes on its parent's gain.
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -20.0f));
    EXPECT_EQ(mixer.FindMatchingGroups("Music").size(), 1u);
    EXPECT_EQ(music->Path(), "Master/Music");

    SceneObject::Create("Ears").AddComponent<AudioListener>();
    AudioSource& source = NewSource();
    source.SetOutputAudioMixerGroup(music);
    source.SetVolume(0.5f);
    source.SetSpatialBlend(1.0f);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source.SetMinDistance(5.0f);
    source.SetMaxDistance(25.0f);
    // 15 units to the right lies halfway between the distances 5 and 25, so the linear fade is
    // 0.5.
    source.GetTransform().SetPosition({15.0f, 0.0f, 0.0f});
    source.Play();
    Step();
    ASSERT_EQ(backend.Voices().size(), 1u);
    // Volume 0.5, times 0.1 for -20 dB, times the distance fade of 0.5.
    EXPECT_NEAR(backend.Voices()[0].gain, 0.5f * 0.1f * 0.5f, 1e-6f);
    EXPECT_NEAR(backend.Voices()[0].spatialGain, 0.5f, 1e-6f);
    EXPECT_NEAR(backend.Voices()[0].angle, 90.0f, 1e-4f);

    // Seen from the listener: behind, to the left; a half blend halves the fade and the turn.
    source.GetTransform().SetPosition({0.0f, 3.0f, -15.0f});
    Step();
    // Straight behind may come out as 180 or -180 depending on the sign of a zero, so only the
    // size is checked. The height of 3 does not affect the angle.
    EXPECT_NEAR(std::abs(backend.Voices()[0].angle), 180.0f, 1e-4f);
    source.GetTransform().SetPosition({-15.0f, 0.0f, 0.0f});
    source.SetSpatialBlend(0.5f);
    Step();
    // The full angle of -90 is halved by the blend, and the fade of 0.5 at distance 15 is drawn
    // halfway back to 1, giving 0.75.
    EXPECT_NEAR(backend.Voices()[0].angle, -45.0f, 1e-4f);
    EXPECT_NEAR(backend.Voices()[0].spatialGain, 0.75f, 1e-6f);
}

TEST_F(AudioSourceTest, TheCustomRolloffCurveFadesOverTheShareOfTheMaximumDistance) {
    // Two straight segments: 1 down to 0.25 over the first half, then down to 0.
    const AnimationCurve rolloff({{0.0f, 1.0f, 0.0f, -1.5f}, {0.5f, 0.25f, -1.5f, -0.5f}, {1.0f, 0.0f, -0.5f, 0.0f}});
    struct Case {
        AudioRolloffMode mode;
        bool withCurve;
        float distance;
        float gain;
    };
    const Case cases[] = {
        {AudioRolloffMode::Custom, true, 0.0f, 1.0f},
        {AudioRolloffMode::Custom, true, 5.0f, 0.625f},  // the minimum distance does not hold it at 1
        {AudioRolloffMode::Custom, true, 10.0f, 0.25f},
        {AudioRolloffMode::Custom, true, 15.0f, 0.125f},
        {AudioRolloffMode::Custom, true, 40.0f, 0.0f},    // past the last key its value holds
        {AudioRolloffMode::Custom, false, 10.0f, 0.5f},   // no keys: as the logarithmic mode
        {AudioRolloffMode::Linear, true, 10.0f, 1.0f - 5.0f / 15.0f},
    };
    for (const Case& c : cases) {
        AudioSource& source = NewSource();
        source.SetRolloffMode(c.mode);
        source.SetMinDistance(5.0f);
        source.SetMaxDistance(20.0f);
        if (c.withCurve) {
            source.SetCustomCurve(AudioSourceCurveType::CustomRolloff, rolloff);
        }
        EXPECT_NEAR(AudioSystem::DistanceGain(source, c.distance), c.gain, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << ", curve " << c.withCurve << ", distance " << c.distance;
    }
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipUntilTheirEnd) {
    AudioSource& source = NewSource();
    auto tick = std::make_shared<AudioClip>();
    tick->length = 0.2f;
    // The source itself never plays here, so the voices counted below are one-shots alone; two
    // plays of one clip give two voices.
    source.PlayOneShot(tick);
    source.PlayOneShot(tick);
    Step();
    EXPECT_EQ(backend.Voices().size(), 2u);
    // A 0.2 s clip lasts 6 steps at pitch 1, and this makes 7 in all.
    Step(6);
    EXPECT_TRUE(backend.Voices().empty());
    EXPECT_EQ(source.OneShotCount(), 2);

    // At pitch 2 a 0.2 s clip is over in 0.1 s, and its clock counts seconds of the clip.
    source.SetPitch(2.0f);
    source.PlayOneShot(tick);
    // At pitch 2 each step moves the clock by 2/30 s: two steps give 4/30, and the third reaches
    // 0.2 and ends the clip.
    Step(2);
    ASSERT_EQ(backend.Voices().size(), 1u);
    EXPECT_NEAR(backend.Voices()[0].time, 4.0 / 30.0, 1e-6);
    EXPECT_FLOAT_EQ(backend.Voices()[0].pitch, 2.0f);
    Step(1);
    EXPECT_TRUE(backend.Voices().empty());
}

}  // namespace
}  // namespace engine
