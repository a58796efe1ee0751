#include "app/tessaly/window/SdlAudioBackend.h"

#include <gtest/gtest.h>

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
        voice.jumped = true;
        return voice;
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, MusicTakesReservedChannelsAndEffectsTheOthers) {
    ASSERT_NE(backend, nullptr);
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
    backend->Mix({});
    EXPECT_EQ(backend->ChannelOf(1), -1);
}

}  // namespace
}  // namespace tessaly::window
