#pragma once
// An engine per test with the audio types registered and the project's audio settings loaded
// afresh (the process keeps loaded settings, and tests change the mixer's volumes).

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineTypes.h"
#include "services/audio/AudioServiceSettings.h"
#include "services/audio/AudioTypes.h"
#include "services/audio/SimpleAudioEventData.h"
#include "tests/support/EngineFixture.h"

namespace audio::testing {

class AudioTest : public testsupport::EngineTest {
protected:
    AudioTest() {
        engine::RegisterEngineTypes();
        RegisterAudioTypes();
        AudioServiceSettings::SetLoaded(nullptr);
    }
    ~AudioTest() override { AudioServiceSettings::SetLoaded(nullptr); }

    static std::shared_ptr<engine::AudioClip> Clip(float seconds) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->length = seconds;
        clip->SetName("TestClip");
        return clip;
    }

    // A one-clip event read from `fields` as an asset document gives them.
    static std::shared_ptr<SimpleAudioEventData> Event(std::shared_ptr<engine::AudioClip> clip,
                                                       nlohmann::json fields = nlohmann::json::object()) {
        static int count = 0;
        const std::string key = "test/audio/event" + std::to_string(++count);
        engine::Assets::AddDocument(key, {{"type", "SimpleAudioEventData"}, {"fields", std::move(fields)}});
        auto event = engine::Assets::Load<SimpleAudioEventData>(key);
        event->_clip = std::move(clip);
        return event;
    }
};

}  // namespace audio::testing
