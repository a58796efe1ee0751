/*
 * Puts the event's single clip on the source, then applies the common settings through
 * ConfigureCommon. Without a clip it logs an error naming the event and returns before changing
 * the source.
 */
#include "services/audio/SimpleAudioEventData.h"

#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"

namespace audio {

void SimpleAudioEventData::Configure(engine::AudioSource& source) const {
    if (!_clip) {
        engine::Log::Error("The audio event " + Name() + " is missing the audio clip reference", "Audio Service");
        return;
    }
    source.SetClip(_clip);
    ConfigureCommon(source);
}

void SimpleAudioEventData::RegisterType() {
    engine::TypeBuilder<SimpleAudioEventData>("SimpleAudioEventData")
        .Inherits<ACommonAudioEventData>()
        .Field("_clip", &SimpleAudioEventData::_clip);
}

}  // namespace audio
