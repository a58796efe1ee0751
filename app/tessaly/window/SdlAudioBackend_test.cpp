/*
 * Runs the audio backend against SDL's dummy driver and checks its bookkeeping through the mixer's
 * own queries. Each test hands voices to Mix as the engine would, once with `jumped` set to start
 * them and again with it cleared to continue them, then looks at which channel, volume, placement
 * or chunk resulted. The clips are loaded as game assets by name.
 */
#include "app/tessaly/window/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineTypes.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::window {
namespace {

class SdlAudioBackendTest : public testsupport::EngineTest {
protected:
    SdlAudioBackendTest() {
        // SDL picks its driver when the audio subsystem starts, so this has to come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that needs no sound card
        engine::RegisterEngineTypes();
        std::string error;
        backend = SdlAudioBackend::Open(&error);
        EXPECT_NE(backend, nullptr) << error;
    }

    static engine::AudioVoice Voice(std::uint64_t id, const std::string& clip, bool loop, double time = 0.0) {
        engine::AudioVoice voice;
        voice.id = id;
        voice.clip = engine::Assets::Load<engine::AudioClip>(clip).get();
        voice.loop = loop;
        voice.time = time;
        // A voice begins with a jump; tests clear the flag before a second Mix, or the voice would
        // be restarted instead of updated.
        voice.jumped = true;
        return voice;
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, MusicTakesReservedChannelsAndEffectsTheOthers) {
    ASSERT_NE(backend, nullptr);
    // The first voice counts as music because it loops, the second by its length alone. Starting
    // the second at 12.363 s also exercises the partial view of a clip.
    std::vector<engine::AudioVoice> voices = {Voice(1, "audio/clips/RunBeat", true),
                                              Voice(2, "audio/clips/RunTheme", false, 12.363),
                                              Voice(3, "audio/clips/Coin", false)};
    ASSERT_NE(voices[0].clip, nullptr);
    backend->Mix(voices);
    EXPECT_GE(backend->ChannelOf(1), 0);
    EXPECT_LT(backend->ChannelOf(1), SdlAudioBackend::kMusicChannels);
    EXPECT_LT(backend->ChannelOf(2), SdlAudioBackend::kMusicChannels) << "a long stem started inside its clip";
    EXPECT_GE(backend->ChannelOf(3), SdlAudioBackend::kMusicChannels);
    EXPECT_EQ(Mix_Playing(backend->ChannelOf(2)), 1);

    for (auto& voice : voices) {
        voice.jumped = false;
    }
    voices.pop_back();
    backend->Mix(voices);
    EXPECT_EQ(backend->ChannelOf(3), -1) << "a voice no longer handed over has stopped";
    EXPECT_GE(backend->ChannelOf(1), 0);
    // An empty list stops everything, since no channel is stamped with the new frame.
    backend->Mix({});
    EXPECT_EQ(backend->ChannelOf(1), -1);
}

TEST_F(SdlAudioBackendTest, ASpatialVoiceIsPlacedByTheMixerAndItsVolumeLeavesTheFadeOut) {
    ASSERT_NE(backend, nullptr);
    engine::AudioVoice voice = Voice(1, "audio/clips/Coin", false);
    voice.gain = 0.4f;  // 0.8 of volume, faded to half by the distance
    voice.spatialGain = 0.5f;
    voice.angle = -90.0f;
    backend->Mix({&voice, 1});
    const int channel = backend->ChannelOf(1);
    ASSERT_GE(channel, 0);
    // A volume of -1 only asks for the current one. 0.4 divided by the fade of 0.5 is 0.8, and 0.8
    // of 128 rounds to 102.
    EXPECT_EQ(Mix_Volume(channel, -1), static_cast<int>(std::lround(0.8f * MIX_MAX_VOLUME)));
    // -90 degrees wraps to 270, and half a fade is 127.5, rounded to 128.
    EXPECT_EQ(backend->PlacementOf(1), std::make_pair(270, 128));

    // Gain and fade rise together, so the mixer volume stays the same while the position effect is
    // taken off.
    voice.jumped = false;
    voice.spatialGain = 1.0f;
    voice.gain = 0.8f;
    voice.angle = 0.0f;
    backend->Mix({&voice, 1});
    EXPECT_EQ(backend->ChannelOf(1), channel);
    EXPECT_EQ(backend->PlacementOf(1), std::make_pair(0, 0));
    EXPECT_EQ(Mix_Volume(channel, -1), static_cast<int>(std::lround(0.8f * MIX_MAX_VOLUME)));
}

TEST_F(SdlAudioBackendTest, APitchPlaysTheClipResampledOnceAndAChangeRestartsTheVoice) {
    ASSERT_NE(backend, nullptr);
    engine::AudioVoice plain = Voice(1, "audio/clips/Jump", false);
    backend->Mix({&plain, 1});
    ASSERT_GE(backend->ChannelOf(1), 0);
    // The clip's length as loaded, in bytes, is the measure for the resampled copies below.
    const Uint32 length = Mix_GetChunk(backend->ChannelOf(1))->alen;

    struct Case {
        float pitch;
        double lengthRatio;
    };
    std::uint64_t id = 1;
    // The expected length is 1 / pitch of the original.
    for (Case c : {Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.1f, 1.0 / 1.1}}) {
        engine::AudioVoice pitched = Voice(++id, "audio/clips/Jump", false);
        pitched.pitch = c.pitch;
        backend->Mix({&pitched, 1});
        ASSERT_GE(backend->ChannelOf(id), 0) << c.pitch;
        const Mix_Chunk* chunk = Mix_GetChunk(backend->ChannelOf(id));
        // Rounding down to whole frames costs a few bytes; 8 are two frames of 16-bit stereo.
        EXPECT_NEAR(static_cast<double>(chunk->alen), length * c.lengthRatio, 8.0) << c.pitch;

        pitched.jumped = false;
        backend->Mix({&pitched, 1});
        EXPECT_EQ(Mix_GetChunk(backend->ChannelOf(id)), chunk) << "the copy is made once per voice";
        engine::AudioVoice again = Voice(++id, "audio/clips/Jump", false);
        again.pitch = c.pitch;
        backend->Mix({&again, 1});
        // Both voices start at 0 and so play the cached copy itself, which outlives the first
        // voice's channel.
        EXPECT_EQ(Mix_GetChunk(backend->ChannelOf(id))->abuf, chunk->abuf) << "and kept for the next one";
    }

    engine::AudioVoice changing = Voice(++id, "audio/clips/Jump", false);
    backend->Mix({&changing, 1});
    const int before = backend->ChannelOf(id);
    changing.jumped = false;
    changing.pitch = 2.0f;
    // The step goes from 100 to 200 without a jump, which alone makes Mix halt the voice and start
    // it again. Its clock is still 0, so the whole half-length copy is expected.
    backend->Mix({&changing, 1});
    ASSERT_GE(backend->ChannelOf(id), 0);
    EXPECT_NEAR(static_cast<double>(Mix_GetChunk(backend->ChannelOf(id))->alen), length * 0.5, 8.0);
    EXPECT_GE(before, 0);

    engine::AudioVoice silent = Voice(++id, "audio/clips/Jump", false);
    // Pitch 0 is step 0, and Start returns before it takes a channel.
    silent.pitch = 0.0f;
    backend->Mix({&silent, 1});
    EXPECT_EQ(backend->ChannelOf(id), -1);
}

}  // namespace
}  // namespace tessaly::window
